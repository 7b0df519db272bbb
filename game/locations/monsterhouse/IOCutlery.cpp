/*
 * Turns the piece by HeldTurn on press and by the opposite angle on release, each time before the
 * base handles the pointer, so a matched press and release bring back the rotation it had before.
 */
#include "game/locations/monsterhouse/IOCutlery.h"

#include "engine/core/TypeRegistry.h"

namespace Fablewick::DidivurAvuvo {

Core::Entities::IObject* IOCutlery::OnPointerDown(engine::Vec2 point, int pointerId) {
  transform().SetLocalRotation(transform().LocalRotation() * engine::Quat::Euler(0, 0, HeldTurn));
  return IOSimple::OnPointerDown(point, pointerId);
}

Core::Entities::IObject* IOCutlery::OnPointerUp(engine::Vec2 point, int pointerId) {
  transform().SetLocalRotation(transform().LocalRotation() * engine::Quat::Euler(0, 0, -HeldTurn));
  return IOSimple::OnPointerUp(point, pointerId);
}

void IOCutlery::PlayPickSound() { PlayOneShot(SoundKey("cutlery pick up", ""), 1); }

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOCutlery, "IOCutlery");
