#pragma once

#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/scenes/GameSceneData.h"
#include "game/core/scenes/IslandNames.h"

namespace engine {
class Button;
class Image;
}

// The floor buttons: an up and a down button on a small panel, shown while a scene of a
// several-floor location is shown; a tap loads the next or previous floor.
class LoadScene : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Button> upButton;  // loads the next floor; hidden on the last
  engine::Ref<engine::Button> downButton;  // loads the previous floor; hidden on the first
  engine::Ref<engine::Image> bgImage;  // the panel under the buttons, slid between startY and endY

  // Run-time state:
  std::string sceneId;
  std::string sceneName;
  IslandNames _islandName = IslandNames::None;
  std::optional<SceneNamesWithIsland> location;
  std::string firstScene;
  std::string lastScene;
  float startY = 33;
  float endY = 223;
  bool isMultipleScenes = false;

  static LoadScene* Instance();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnDestroy() override;
  // Content buttons send "OnButtonTap" with the integer +1 (up) or -1 (down).
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  IslandNames islandName() const { return _islandName; }
  void OnSceneLoad(IslandNames islandName, const std::string& sceneNames);
  void ShowButton(bool show);
  void OnButtonTap(int dir);
  void LoadingScene();
  engine::Routine UpdateBtnPosition(bool t);
};
