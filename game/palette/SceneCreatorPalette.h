#pragma once

#include <array>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"
#include "game/palette/State.h"

namespace engine {
class Button;
class SceneObject;
}

namespace Core::Systems::Palette {

class CreatorContent;
class SceneCreatorDB;

// The camera-docked room-decoration palette of decorate mode. It eases between its hidden and shown
// heights every frame, tells the camera how far to rise while it shows and fans its category
// buttons out beside its toggle button. Its row offers the room's decoration items of one category:
// an upward drag spawns a copy into the room, a tap on a wallpaper or floor covering re-skins the
// room's wall or floor.
class SceneCreatorPalette : public Core::Entities::IObject {
 public:
  static constexpr int CATEGORY_BUTTONS = 10;  // category buttons that have places
  static constexpr float BUTTON_GAP = 2.15f;   // distance between fanned-out category buttons

  // Content fields (keys as named):
  float paletteHidePosition = 0;  // panel local y when hidden, world units; default 0
  float paletteShowPosition = 0;  // panel local y when shown, world units; default 0
  float cameraHidePosition = 0;   // camera raise while hidden, world units; default 0
  float cameraShowPosition = 0;   // camera raise while shown, world units; default 0
  engine::Ref<engine::Button> toggleButton;  // its animator carries the bool "IsShowing"; default none
  engine::Ref<engine::SceneObject> canvas;   // the panel's canvas; default none
  engine::Ref<CreatorContent> content;       // the scrolling row; default the first below the panel

  // Run-time state:
  float camOffsetY = 0;
  float paletteVisiblity = 0;
  State IsShowing = State::Hidden;
  std::shared_ptr<SceneCreatorDB> sceneCreatorDB;
  std::array<engine::Vec3, CATEGORY_BUTTONS> hidePositions{};     // category buttons gathered behind the toggle
  std::array<engine::Vec3, CATEGORY_BUTTONS> visiblePositions{};  // category buttons fanned out to its left
  engine::Vec3 localPos;

  void VisitFields(engine::FieldVisitor& v) override;
  // Joins the hub found among its parents.
  void OnCreate() override;
  // The palette is never dragged; it shows the "CHAIRS" of the room's catalogue, remembers where
  // it sits under the camera and places its category buttons.
  void Init() override;
  // Eases the visibility toward the state, moves the panel, the camera offset and the category
  // buttons, then the row.
  void IUpdate() override;
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // A tapped covering re-skins the room's wall or floor and stays in the row; true when it did.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Content buttons send "TogglePalette" and "ToggleCategory" (the category's name as text).
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void TogglePalette(State state);
  // Hidden or NA opens, Visible closes.
  void TogglePalette();
  // Fills the row with the category when it is one of the twelve and not the current one.
  void ToggleCategory(const std::string& category);
};

}  // namespace Core::Systems::Palette
