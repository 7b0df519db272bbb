/*
 * Keeps a prop on a horizontal track by correcting a proposed position before the base receives
 * it. The height and depth come from where the object is now, the x from the two markers.
 */
#include "game/bases/locations/IOTrolly_Princess.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace PrincessCastle {

void IOTrolly_Princess::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, leftLimit);
  ENGINE_FIELD(v, rightLimit);
}

void IOTrolly_Princess::Init() {
  IOSimple::Init();
  id = Core::ID::SIMPLE;
  // Drops the partners the base set up, so the two added next are the only ones.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::WALL});
}

engine::Vec3 IOTrolly_Princess::OnPositionUpdate(engine::Vec3 position) {
  const engine::Vec3 now = transform().Position();
  position.y = now.y;
  position.z = now.z;
  // With markers at -3 and 5, an x of 7 becomes 5 and -4 becomes -3. The right marker is applied
  // last and wins if the two cross.
  if (engine::SceneObject* left = leftLimit.Get()) position.x = std::max(position.x, left->transform().Position().x);
  if (engine::SceneObject* right = rightLimit.Get())
    position.x = std::min(position.x, right->transform().Position().x);
  return IOSimple::OnPositionUpdate(position);
}

}  // namespace PrincessCastle

ENGINE_REGISTER_TYPE(PrincessCastle::IOTrolly_Princess, "IOTrolly_Princess");
