#include "game/core/scenes/SceneDelegate.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/json/JsonUtil.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/minigames/common/MiniGame.h"

namespace {

using Core::Systems::InteractiveSystem;

// The location's other parts: every hub at a root of the main hub's scene besides the main hub.
std::vector<engine::Ref<InteractiveSystem>> OtherParts(InteractiveSystem& main) {
  std::vector<engine::Ref<InteractiveSystem>> parts;
  engine::Scene* scene = main.Owner().GetScene();
  if (!scene) return parts;
  for (const auto& root : scene->Roots())
    if (auto* hub = root->GetComponent<InteractiveSystem>(); hub && hub != &main) parts.emplace_back(hub);
  return parts;
}

// A part keeps its own scene file, "<scene id>_<part name>.json", and plays while the scene's hub
// plays or decorates: only the scene's hub is decorated, and only it brings the palettes.
nlohmann::json PartConfiguration(nlohmann::json configuration, const InteractiveSystem& part) {
  const bool inMode =
      engine::GetBool(configuration, "playMode", false) || engine::GetBool(configuration, "createMode", false);
  configuration.erase("createMode");
  configuration["playMode"] = inMode;
  if (auto id = configuration.find("sceneId"); id != configuration.end() && id->is_string())
    *id = id->get<std::string>() + "_" + part.Owner().Name();
  else
    configuration.erase("sceneId");
  return configuration;
}

}  // namespace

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
  const std::vector<engine::Ref<Core::Systems::InteractiveSystem>> parts = OtherParts(*hub);
  co_await hub->OnSceneLoaded(configuration);
  for (const engine::Ref<Core::Systems::InteractiveSystem>& ref : parts)
    if (Core::Systems::InteractiveSystem* part = ref.Get())
      co_await part->OnSceneLoaded(PartConfiguration(configuration, *part));
}

engine::Routine SceneDelegate::OnSceneUnload() {
  Core::Systems::InteractiveSystem* hub = iSystem.Get();
  if (!hub) co_return;
  const std::vector<engine::Ref<Core::Systems::InteractiveSystem>> parts = OtherParts(*hub);
  co_await hub->OnSceneUnload();
  for (const engine::Ref<Core::Systems::InteractiveSystem>& ref : parts)
    if (Core::Systems::InteractiveSystem* part = ref.Get()) co_await part->OnSceneUnload();
}
