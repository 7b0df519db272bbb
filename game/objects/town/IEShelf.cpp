/*
 * Lines dropped objects up along a shelf and saves them with it. A drop passes the lower-edge
 * test, then HandleInteractee parents the object, works out a local target and starts the move.
 * Subclasses can change the steps through the virtual methods. Loading goes through the same drop
 * handler, with restoring_ telling it to keep the saved place.
 */
#include "game/objects/town/IEShelf.h"

#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IEShelf, "IEShelf");

void IEShelf::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, localY);
  ENGINE_FIELD(v, localZ);
  ENGINE_FIELD(v, dz);
  ENGINE_FIELD(v, placementRange);
}

void IEShelf::Init() { id = Core::ID::GROUNDSURFACE; }

bool IEShelf::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee->Bottom() < Bottom()) return false;
  if (restoring_) {
    interactee->SetParent(this);
    return true;
  }
  HandleInteractee(interactee);
  return true;
}

void IEShelf::HandleInteractee(IObject* obj) {
  CheckSortingGroup(obj);
  obj->SetParent(this);
  engine::Vec3 local = transform().InverseTransformPoint(obj->Position());
  const float x = SetPlacementRange(local.x);
  // The object is parented before this call, so it counts itself: with localZ 0 and dz 0.01 the
  // first one goes to -0.01 and the second to -0.02.
  const float z = SetZ();
  // Adds the distance from the object's lower edge to its origin: an origin 0.5 above the edge and
  // a localY of 0.2 give 0.7.
  const float y = localY + (obj->Position().y - obj->Bottom());
  std::shared_ptr<Library::LerpFunction> move =
      obj->Bottom() < Top() ? Library::LerpFunction::GetLerpFunction(
                                  engine::easing::Linear, 5.0f * static_cast<float>(GetWorld().DeltaTime()), std::nullopt)
                            : Library::LerpFunction::GetGroundHitFunction();
  obj->MoveTo({x, y, z}, move, true);
}

float IEShelf::SetPlacementRange(float x) {
  // A width of 4 and a placementRange of 0.5 give 1, so a local x of 1.7 becomes 1. The range must
  // not be negative, since std::clamp needs its low bound no higher than its high one.
  const float half = 0.5f * Width() * placementRange;
  return std::clamp(x, -half, half);
}

float IEShelf::SetZ() { return localZ - dz * static_cast<float>(Owner().Children().size()); }

nlohmann::ordered_json IEShelf::ToJSON(nlohmann::ordered_json node) {
  return IEGroundSurface::WriteChildren(*this, std::move(node));
}

void IEShelf::FromJSON(const nlohmann::json& node) {
  if (node.is_null()) return;
  restoring_ = true;
  std::vector<engine::Ref<IObject>> restored;
  IEGroundSurface::ReadChildren(*this, node, [&restored](IObject& object) { restored.emplace_back(&object); });
  restoring_ = false;
  // The hook runs after restoring_ is cleared, when all children are back. References are kept
  // because one hook call may remove another restored object.
  for (auto& ref : restored)
    if (IObject* object = ref.Get()) OnRestored(*object);
}

}  // namespace Core::Entities
