# Plays one script with the runner on an emptied data folder; fails when the runner does.
# cmake -DRUNNER=<tovik-world> -DSCRIPT=<file.play> -DDATA=<folder> -P RunPlay.cmake
file(REMOVE_RECURSE "${DATA}")
execute_process(COMMAND "${RUNNER}" --data "${DATA}" --script "${SCRIPT}" RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "${SCRIPT} failed (exit ${result}); the engine log is ${DATA}/tovik-world.log")
endif()
