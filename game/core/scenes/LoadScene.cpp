/*
 * Finds the floor list that a loaded scene belongs to and moves between its floors. SceneBuilder
 * calls OnSceneLoad after a non-menu scene is loaded, which copies the matching catalogue location
 * and derives the end floors and slide heights. ShowButton then reads that state to pick the
 * visible buttons, so it depends on the lookup having run first. A tap arrives through OnMessage,
 * becomes an index step in OnButtonTap, and leaves through LoadingScene as a new configuration for
 * the shell.
 */
#include "game/core/scenes/LoadScene.h"

#include <array>
#include <cmath>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/GameSceneDataAsset.h"

ENGINE_REGISTER_TYPE(LoadScene, "LoadScene");

namespace {

// Scenes that never show floor buttons.
constexpr std::array<std::string_view, 5> kMenuScenes = {"SplashScreenWithVideo", "Level Selection Scene", "HomeScreen01",
                                                         "MiniGameSelectionScreen", "PreSelectionScreen"};

bool IsMenuScene(std::string_view name) {
  for (std::string_view menu : kMenuScenes)
    if (menu == name) return true;
  return false;
}

void Show(engine::Component* c, bool show) {
  if (c) c->Owner().SetActive(show);
}

}  // namespace

LoadScene* LoadScene::Instance() { return engine::ServiceSlot<LoadScene>::Get(); }

void LoadScene::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, upButton);
  ENGINE_FIELD(v, downButton);
  ENGINE_FIELD(v, bgImage);
}

void LoadScene::OnCreate() {
  // A duplicate destroys its own object before registering, so the first instance stays the one
  // that Instance returns.
  if (LoadScene* existing = Instance(); existing && existing != this) {
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<LoadScene>::Set(this);
}

void LoadScene::OnDestroy() {
  // A destroyed duplicate must not clear the registration of the instance still in use.
  if (Instance() == this) engine::ServiceSlot<LoadScene>::Clear();
}

bool LoadScene::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "OnButtonTap") return false;
  OnButtonTap(arg.integer);
  return true;
}

// The string is the scene id from the configuration, matched against the scene names of the given
// island only. Without a match, the island and end floors keep their earlier values, but
// isMultipleScenes is false and ShowButton hides everything.
void LoadScene::OnSceneLoad(IslandNames island, const std::string& sceneNames) {
  engine::World& world = GetWorld();
  isMultipleScenes = false;
  location.reset();
  GameManager_2* shell = GameManager_2::Existing();
  GameSceneDataAsset* catalogue = shell ? shell->GameSceneData() : nullptr;
  if (!catalogue) world.GetLog().Warning("Floor buttons: no scene catalogue to look the scene up in");
  // The walk goes on after a match: the last matching location wins.
  if (catalogue)
    for (const SceneNamesWithIsland& candidate : catalogue->scenesData) {
      if (candidate.islandName != island) continue;
      for (const SceneNameEntry& entry : candidate.sceneName)
        if (entry.sceneName == sceneNames) {
          location = candidate;
          isMultipleScenes = true;
          break;
        }
    }
  if (location && !location->sceneName.empty()) {
    _islandName = location->islandName;
    firstScene = location->sceneName.front().sceneName;
    lastScene = location->sceneName.back().sceneName;
  }
  // Both heights scale with the screen: at 1000 pixels the panel slides between 34 and 357.
  const float screenHeight = static_cast<float>(world.Device().screenHeight);
  startY = screenHeight * 0.034f;
  endY = screenHeight * 0.357f;
}

void LoadScene::ShowButton(bool show) {
  const std::string& active = GetWorld().ActiveSceneName();
  // SceneBuilder skips the floor lookup for menu ids, so isMultipleScenes can still be true from
  // the last location; the name check keeps the buttons off menus.
  if (!show || !isMultipleScenes || IsMenuScene(active)) {
    Show(downButton.Get(), false);
    Show(upButton.Get(), false);
    Show(bgImage.Get(), false);
    return;
  }
  Show(bgImage.Get(), true);
  // With floors A, B and C, A shows only the up button, B shows both and C only the down button.
  const bool first = active == firstScene;
  const bool last = active == lastScene;
  Show(upButton.Get(), !last);
  Show(downButton.Get(), !first);
}

void LoadScene::OnButtonTap(int dir) {
  const std::string& active = GetWorld().ActiveSceneName();
  int index = -1;
  if (location)
    for (size_t i = 0; i < location->sceneName.size(); ++i)
      if (location->sceneName[i].sceneName == active) {
        index = static_cast<int>(i);
        break;
      }
  if (index < 0) {
    // Off the list: repeat the last floor change, when there was one.
    if (!sceneName.empty()) LoadingScene();
    return;
  }
  const long target = static_cast<long>(index) + dir;
  // A step past either end is ignored: with three floors, +1 from index 2 gives 3, which is not
  // below the size.
  if (target < 0 || target >= static_cast<long>(location->sceneName.size())) return;
  // Both stay set after the load, which is what lets a later tap from an unlisted scene repeat it.
  sceneId = sceneName = location->sceneName[target].sceneName;
  LoadingScene();
}

void LoadScene::LoadingScene() {
  SceneConfig config = NewSceneConfig();
  (*config)["playMode"] = true;
  (*config)["sceneId"] = sceneId;
  FW_JSONHelper::SetWorldName(*config, _islandName);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
  // Back from a floor leads to the level selection.
  if (GameManager_2* shell = GameManager_2::Instance()) shell->ChangeStack("Level Selection Scene");
  GameManager_2::LoadScene(sceneName, config);
}

engine::Routine LoadScene::UpdateBtnPosition(bool t) {
  // The routine may run on another component (the palette): stop when this one goes.
  engine::Ref<LoadScene> self(this);
  engine::Image* panel = bgImage.Get();
  if (!panel) {
    GetWorld().GetLog().Warning("Floor buttons: no panel to slide");
    co_return;
  }
  engine::Vec3 target = panel->transform().Position();
  target.y = t ? endY : startY;
  while (true) {
    // Either object can be destroyed during the wait below, so both are checked on every pass and
    // the panel is fetched again.
    if (!self || !bgImage) co_return;
    engine::Transform& slide = bgImage->transform();
    engine::Vec3 position = slide.Position();
    if (std::fabs(position.y - target.y) <= 0.1f) break;
    // Each pass covers a fifth of the remaining distance: a gap of 100 becomes 80, then 64. The
    // steps shrink without landing exactly, hence the 0.1 tolerance above and the final snap to
    // the target.
    position = position + (target - position) * 0.2f;
    slide.SetPosition(position);
    GetWorld().GetLog().Infof("Floor buttons panel: {} to go", (target - position).Length());
    co_await engine::WaitSeconds(0.01);
  }
  bgImage->transform().SetPosition(target);
}
