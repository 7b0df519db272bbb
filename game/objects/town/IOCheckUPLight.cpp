/*
 * Holds a dragged light inside a rectangle by correcting the positions passed to OnPositionUpdate.
 * Init copies the frame's bounds, and letting go puts the light back under its holder before the
 * base handling runs.
 */
#include "game/objects/town/IOCheckUPLight.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/town/IOWrapper.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOCheckUPLight, "IOCheckUPLight");

void IOCheckUPLight::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, lightParent);
  ENGINE_FIELD(v, restictCollid);
}

void IOCheckUPLight::Init() {
  id = ID::CHECKUPLIGHT;
  onReleaseFilter.Reset();
  if (engine::BoxCollider2D* frame = restictCollid.Get()) {
    // A snapshot: moving the frame later does not move the limits. Without a frame limited_ stays
    // false, so the zero bounds are not applied.
    const engine::Bounds2D bounds = frame->Bounds();
    xMin = bounds.min.x;
    yMin = bounds.min.y;
    xMax = bounds.max.x;
    yMax = bounds.max.y;
    limited_ = true;
  }
}

engine::Vec3 IOCheckUPLight::OnPositionUpdate(engine::Vec3 position) {
  if (limited_) {
    // With limits -2 and 3, an x of 5 becomes 3 and an x of 1 stays.
    position.x = std::clamp(position.x, xMin, xMax);
    position.y = std::clamp(position.y, yMin, yMax);
  }
  // Depth is fixed whether or not there is a frame.
  position.z = -5;
  return IObject::OnPositionUpdate(position);
}

IObject* IOCheckUPLight::OnPointerUp(engine::Vec2 point, int pointerId) {
  if (IOWrapper* holder = lightParent.Get()) Owner().SetParent(&holder->Owner());
  return IObject::OnPointerUp(point, pointerId);
}

}  // namespace Core::Entities
