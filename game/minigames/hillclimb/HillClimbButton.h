#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerHandlers.h"

class HillClimbCar;

// A hold button of the hill-climb car: while it is held the car counts as moving and the button
// sends its messages every frame (one button "Throttle", the other "Backing", to the car).
class HillClimbButton : public engine::Component, public engine::PointerDownHandler, public engine::PointerUpHandler {
 public:
  // Content fields (keys as named):
  std::vector<engine::ClickMessage> onMouse;  // sent every frame while held
  engine::Ref<HillClimbCar> car;              // the car whose `Moving` the button sets; none

  // Run-time state:
  bool buttonHeld = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnFrame() override;
  void OnDisable() override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;

 private:
  void SetHeld(bool held);
};
