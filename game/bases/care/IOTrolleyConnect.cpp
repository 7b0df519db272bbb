/*
 * Holds a trolley's x between two scene markers. Init reads the markers once, so moving them later
 * has no effect until it runs again, and OnPositionUpdate clamps x before the base update.
 */
#include "game/bases/care/IOTrolleyConnect.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOTrolleyConnect, "IOTrolleyConnect");

void IOTrolleyConnect::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, isParentCar);
}

void IOTrolleyConnect::Init() {
  IObject::Init();
  id = Core::ID::LUGGAGETROLLEY;
  onReleaseFilter.AddInteractors({Core::ID::LUGGAGETROLLEY, 41, Core::ID::GROUND, Core::ID::WALL});
  ReadLimits(GetWorld(), leftLimit, rightLimit);
}

engine::Vec3 IOTrolleyConnect::OnPositionUpdate(engine::Vec3 position) {
  position.x = ClampToLimits(position.x, leftLimit, rightLimit);
  return IObject::OnPositionUpdate(position);
}

void IOTrolleyConnect::ReadLimits(const engine::World& world, float& left, float& right) {
  engine::SceneObject* l = world.FindByName("leftLimit");
  engine::SceneObject* r = world.FindByName("rightLimit");
  left = l ? l->transform().Position().x : 0;
  right = r ? r->transform().Position().x : 0;
}

float IOTrolleyConnect::ClampToLimits(float x, float left, float right) {
  if (left == 0 && right == 0) return x;
  // The markers may stand in either order, and std::clamp needs its low bound first: limits 4 and
  // -4 turn x = 6 into 4. One zero limit still counts, so 0 and 5 keep x from 0 to 5.
  return std::clamp(x, std::min(left, right), std::max(left, right));
}

}  // namespace Core::Entities
