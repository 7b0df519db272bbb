#pragma once

#include "engine/core/Component.h"
#include "engine/ui/PointerHandlers.h"

// A hold button of an on-screen joystick: pressed from the pointer's press until its release or
// until the pointer leaves the button.
class JoystickButtonEvent : public engine::Component,
                            public engine::PointerDownHandler,
                            public engine::PointerUpHandler,
                            public engine::PointerExitHandler {
 public:
  // Content fields (keys as named): none.

  // Run-time state:
  bool Ispressed = false;

  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  // A button hidden while held is no longer held.
  void OnDisable() override;
};
