/*
 * Keeps the hold as one flag whichever pointer caused the event, so a release, exit or disable
 * ends it and re-entering needs a fresh press.
 */
#include "game/bases/care/JoystickButtonEvent.h"

#include "engine/core/TypeRegistry.h"

void JoystickButtonEvent::OnPointerDown(const engine::PointerEvent&) { Ispressed = true; }
void JoystickButtonEvent::OnPointerUp(const engine::PointerEvent&) { Ispressed = false; }
void JoystickButtonEvent::OnPointerExit(const engine::PointerEvent&) { Ispressed = false; }
void JoystickButtonEvent::OnDisable() { Ispressed = false; }

ENGINE_REGISTER_TYPE(JoystickButtonEvent, "JoystickButtonEvent");
