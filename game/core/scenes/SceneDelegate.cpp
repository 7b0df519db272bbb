#include "game/core/scenes/SceneDelegate.h"

#include <nlohmann/json.hpp>

#include "game/core/interaction/InteractiveSystem.h"
#include "game/minigames/common/MiniGame.h"

Core::Systems::InteractiveSystem* SceneDelegate::InteractiveSystem() const { return iSystem.Get(); }
void SceneDelegate::SetInteractiveSystem(Core::Systems::InteractiveSystem* hub) { iSystem = hub; }
MiniGame* SceneDelegate::MiniGameManager() const { return miniGameManager.Get(); }
void SceneDelegate::SetMiniGameManager(MiniGame* game) { miniGameManager.Reset(game); }

Core::Systems::GameSystemHandler* SceneDelegate::gameSystem() const {
  Core::Systems::InteractiveSystem* hub = iSystem.Get();
  return hub && hub->IsPlayMode() ? &hub->gameplay : nullptr;
}

Core::Systems::CreatorSystemHandler* SceneDelegate::creatorSystem() const {
  Core::Systems::InteractiveSystem* hub = iSystem.Get();
  return hub && hub->IsCreateMode() ? &hub->creator : nullptr;
}

engine::Routine SceneDelegate::OnSceneLoaded(SceneConfig configData) {
  Core::Systems::InteractiveSystem* hub = iSystem.Get();
  if (!hub) co_return;
  // The hub reads its configuration as a plain JSON object; key order does not matter to it.
  nlohmann::json configuration = configData ? nlohmann::json(*configData) : nlohmann::json::object();
  co_await hub->OnSceneLoaded(std::move(configuration));
}

engine::Routine SceneDelegate::OnSceneUnload() {
  Core::Systems::InteractiveSystem* hub = iSystem.Get();
  if (!hub) co_return;
  co_await hub->OnSceneUnload();
}
