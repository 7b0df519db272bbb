/*
 * Pointer down and up both go through SetHeld, which copies the held state to the car's Moving
 * flag. While the state lasts, OnFrame sends the onMouse messages, so the car gets its motor
 * on/off from the flag and its speed changes from the messages.
 */
#include "game/minigames/hillclimb/HillClimbButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/minigames/hillclimb/HillClimbCar.h"

void HillClimbButton::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, onMouse);
  ENGINE_FIELD(v, car);
}

void HillClimbButton::SetHeld(bool held) {
  buttonHeld = held;
  if (car) car->Moving = held;
}

void HillClimbButton::OnPointerDown(const engine::PointerEvent&) { SetHeld(true); }
void HillClimbButton::OnPointerUp(const engine::PointerEvent&) { SetHeld(false); }

// A button hidden while held would otherwise keep the car driving.
void HillClimbButton::OnDisable() {
  if (buttonHeld) SetHeld(false);
}

void HillClimbButton::OnFrame() {
  if (!buttonHeld) return;
  engine::MessageArg arg;
  for (const engine::ClickMessage& m : onMouse) {
    engine::SceneObject* target = m.target.Get();
    // A target that is gone and one that does not take the message give the same warning, repeated
    // every frame of the hold.
    if (!target || !target->SendMessage(m.message, arg))
      GetWorld().GetLog().Warningf("HillClimbButton {}: nothing takes \"{}\"", Owner().Name(), m.message);
  }
}

ENGINE_REGISTER_TYPE(HillClimbButton, "HillClimbButton");
