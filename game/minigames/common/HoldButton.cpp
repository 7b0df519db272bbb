/*
 * Reduces pointer and disable events to one held flag and sends a message to the target only when
 * that flag changes. All four handlers go through SetHeld, so presses and releases stay paired.
 */
#include "game/minigames/common/HoldButton.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void HoldButton::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, pressMessage);
  ENGINE_FIELD(v, releaseMessage);
}

void HoldButton::OnPointerDown(const engine::PointerEvent&) { SetHeld(true); }
void HoldButton::OnPointerUp(const engine::PointerEvent&) { SetHeld(false); }
void HoldButton::OnPointerExit(const engine::PointerEvent&) { SetHeld(false); }
void HoldButton::OnDisable() { SetHeld(false); }

void HoldButton::SetHeld(bool on) {
  // A pointer that leaves and then lets go reports twice; the second call stops here, so one
  // release is sent.
  if (held == on) return;
  held = on;
  const std::string& message = on ? pressMessage : releaseMessage;
  if (message.empty() || !target) return;
  if (!target->SendMessage(message, {}))
    GetWorld().GetLog().Warningf("HoldButton {}: nothing on {} handles \"{}\"", Owner().Name(), target->Name(), message);
}

ENGINE_REGISTER_TYPE(HoldButton, "HoldButton");
