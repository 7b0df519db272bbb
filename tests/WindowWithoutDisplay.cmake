# Runs RUNNER --window where no display can be reached (DISPLAY unset, or naming no server) and
# checks that it says so in one line and exits non-zero without playing.
foreach(display "" ":7913")
  if(display STREQUAL "")
    set(environment --unset=DISPLAY)
  else()
    set(environment DISPLAY=${display})
  endif()
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env ${environment} --unset=WAYLAND_DISPLAY --unset=SDL_VIDEODRIVER
      ${RUNNER} --window --data ${DATA}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(REPLACE ";" "," err "${err}")
  string(REGEX MATCHALL "tovik-world:[^\n]*" said "${err}")
  list(LENGTH said lines)
  if(code EQUAL 0 OR NOT lines EQUAL 1 OR NOT said MATCHES "no display" OR NOT out STREQUAL "")
    message(FATAL_ERROR "DISPLAY '${display}': exit ${code}, ${lines} lines of the runner's own\n"
                        "stdout: ${out}\nstderr: ${err}")
  endif()
  message(STATUS "DISPLAY '${display}': ${said}")
endforeach()
