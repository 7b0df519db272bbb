#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Button;
}
class HUD;

// The games button as a scene object the player taps: reports the games tab to the HUD (without
// the analytics of the UI button) and hooks the HUD's back button so that it closes the tabs again.
// Its id, partners and saved keys are the object base's and its template's.
class MinigameButton_Selection : public Core::Entities::IObject {
 public:
  // Run-time state:
  engine::Ref<HUD> hudCanvas;                // the display kept across scenes, found at initialisation
  engine::Ref<engine::Button> CloseButton;  // the HUD's back button

  // Finds the HUD; the object base's own set-up does not run.
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void Close();
};
