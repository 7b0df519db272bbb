/*
 * Answers the "MainMenu" message by closing the progress store and requesting the home scene
 * through the shell. The checks that can refuse the change run first, so a refused press leaves
 * the store open and the history untouched.
 */
#include "game/progression/MainMenuButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/GameSceneDataAsset.h"

void MainMenuButton::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, dbManager); }

bool MainMenuButton::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "MainMenu") return false;
  MainMenu();
  return true;
}

void MainMenuButton::MainMenu() {
  engine::World& world = GetWorld();
  CatDataManager* store = dbManager ? dbManager.Get() : CatDataManager::Instance();
  GameManager_2* shell = GameManager_2::Existing();
  SceneBuilder* loader = SceneBuilder::Instance();
  // Both are needed for the shell's own scene change; if either is missing, build index 0 is
  // loaded directly.
  if (!shell || !loader) {
    if (store) store->Close();
    world.LoadSceneAsync(0, engine::LoadMode::Single);
    return;
  }
  if (loader->IsSceneLoading()) return;
  // Supplies the home scene's name when the shell has no scene data.
  const GameSceneDataAsset defaults;
  const std::string home = shell->GameSceneData() ? shell->GameSceneData()->homeSceneName : defaults.homeSceneName;
  if (!loader->Accepts(home)) return;
  if (store) store->Close();
  GameManager_2::LoadScene(home, nullptr);
  // Set after the request, which remembers the history before it: a load that fails puts it back.
  shell->HomeStack();
}

ENGINE_REGISTER_TYPE(MainMenuButton, "MainMenuButton");
