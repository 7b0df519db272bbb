/*
 * Adds a burn-out to the tap base: a tap that ends in state 1 starts a wait of `delay` seconds,
 * after which a picture is hidden without touching currentState.
 */
#include "game/locations/monsterhouse/IOFire.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace Fablewick::DidivurAvuvo {

void IOFire::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, delay);
}

bool IOFire::OnTap(engine::Vec2 point, int pointerId) {
  IOSimpleTap::OnTap(point, pointerId);
  if (currentState == 1) StartRoutine(BurnOut());
  return true;
}

engine::Routine IOFire::BurnOut() {
  co_await engine::WaitSeconds(delay);
  // The state need not have a picture: an index outside the list or an empty entry is skipped.
  if (currentState >= 0 && currentState < static_cast<int>(States.size()))
    if (engine::SceneObject* flame = States[static_cast<std::size_t>(currentState)].Get()) flame->SetActive(false);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOFire, "IOFire");
