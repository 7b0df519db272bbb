#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Button;
}
class HUD;

// A games button of an ordinary scene or menu: reports the games tab to the HUD and hooks the HUD's
// back button so that it closes the tabs again.
class MinigameButton : public engine::Component, public engine::PointerClickHandler {
 public:
  // Run-time state:
  engine::Ref<HUD> hudCanvas;                // the display kept across scenes, found on the first frame
  engine::Ref<engine::Button> CloseButton;  // the HUD's back button

  void OnStart() override;
  void OnPointerClick(const engine::PointerEvent& event) override;
  void Close();
};
