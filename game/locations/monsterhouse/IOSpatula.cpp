/*
 * Turns a spatula when it is pressed in the ladle stand and keeps the rotation to restore when it
 * hangs there again.
 */
#include "game/locations/monsterhouse/IOSpatula.h"

#include "engine/core/TypeRegistry.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/locations/monsterhouse/IELadleStand.h"

namespace Fablewick::DidivurAvuvo {

void IOSpatula::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::SPATULA;
  onReleaseFilter.AddInteractors({DidivurAvuvo_ID::LADLE_STAND});
  // A world rotation, so SetStartRotation restores the same look whatever the parent's rotation
  // is.
  startRot = transform().Rotation();
}

void IOSpatula::SetStartRotation() { transform().SetRotation(startRot); }

Core::Entities::IObject* IOSpatula::OnPointerDown(engine::Vec2 point, int pointerId) {
  // A press under another parent adds no turn, so the turns do not pile up.
  if (dynamic_cast<IELadleStand*>(Parent()))
    transform().SetLocalRotation(transform().LocalRotation() * engine::Quat::Euler(0, 0, LiftTurn));
  return IOSimple::OnPointerDown(point, pointerId);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOSpatula, "IOSpatula");
