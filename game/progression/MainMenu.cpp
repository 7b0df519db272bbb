/*
 * Turns a "LoadScene" message into an asynchronous load of the build index in its integer
 * argument, leaving other messages unhandled.
 */
#include "game/progression/MainMenu.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

bool MainMenu::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "LoadScene") return false;
  LoadScene(arg.integer);
  return true;
}

void MainMenu::LoadScene(int buildIndex) { GetWorld().LoadSceneAsync(buildIndex, engine::LoadMode::Single); }

ENGINE_REGISTER_TYPE(MainMenu, "MainMenu");
