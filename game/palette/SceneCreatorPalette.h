#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"
#include "game/palette/State.h"

namespace engine {
class Button;
}

namespace Core::Systems::Palette {

// The camera-docked room-decoration palette of decorate mode. It eases between its hidden and shown
// heights every frame and tells the camera how far to rise while it shows.
class SceneCreatorPalette : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  float paletteHidePosition = 0;  // panel local y when hidden, world units; default 0
  float paletteShowPosition = 0;  // panel local y when shown, world units; default 0
  float cameraHidePosition = 0;   // camera raise while hidden, world units; default 0
  float cameraShowPosition = 0;   // camera raise while shown, world units; default 0
  engine::Ref<engine::Button> toggleButton;  // its animator carries the bool "IsShowing"; default none

  // Run-time state:
  float camOffsetY = 0;
  float paletteVisiblity = 0;
  State IsShowing = State::Hidden;
  engine::Vec3 localPos;

  void VisitFields(engine::FieldVisitor& v) override;
  // Joins the hub found among its parents.
  void OnCreate() override;
  // The palette is never dragged; remembers where it sits under the camera.
  void Init() override;
  // Eases the visibility toward the state, moves the panel and updates the camera offset.
  void IUpdate() override;

  void TogglePalette(State state);
  // Hidden or NA opens, Visible closes.
  void TogglePalette();
};

}  // namespace Core::Systems::Palette
