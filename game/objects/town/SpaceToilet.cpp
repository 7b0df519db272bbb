/*
 * Seats objects at the rest point, plays a flush when a child leaves and carries the seated
 * objects through saving and loading. It keeps no list of them: ToJSON gathers them from the
 * transform, and FromJSON hands each one back through its own OnHandleInteractor.
 */
#include "game/objects/town/SpaceToilet.h"

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/util/Utilities.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(SpaceToilet, "SpaceToilet");

void SpaceToilet::VisitFields(engine::FieldVisitor& v) {
  IOChair::VisitFields(v);
  ENGINE_FIELD(v, _animator);
}

bool SpaceToilet::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee == this) return false;
  PlaceAtRestPoint(*this, *interactee, restPoint);
  return true;
}

void SpaceToilet::OnChildRemoved(IEntity*) {
  if (engine::Animator* a = _animator.Get()) a->Play("flush");
}

nlohmann::ordered_json SpaceToilet::ToJSON(nlohmann::ordered_json node) {
  // Builds on the IObject record and not on the chair's; FromJSON starts from the same base, so
  // the two must change together.
  node = IObject::ToJSON(std::move(node));
  // Writing a key into a null node would turn it into an object, and into an array would throw.
  if (!node.is_object()) return node;
  node["name"] = Owner().Name();
  std::vector<engine::Ref<IObject>> held;
  for (IObject* object : Utilities::GetImmediateIEntities<IObject>(transform())) held.emplace_back(object);
  node["children"] = HeldRecords::Write(*this, held);
  return node;
}

void SpaceToilet::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  HeldRecords::Read(*this, node, [this](IObject& object) { object.OnHandleInteractor(this); });
}

}  // namespace Core::Entities
