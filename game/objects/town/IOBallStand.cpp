/*
 * Holds a single object, with child as both the occupied flag and what the record is written from.
 * A drop fills it and OnChildRemoved empties it, which lets the next object in.
 */
#include "game/objects/town/IOBallStand.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/HolderRecord.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOBallStand, "IOBallStand");

void IOBallStand::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, baseLine);
}

void IOBallStand::Init() {
  IObject::Init();
  id = Core::ID::BALL_STAND;
}

bool IOBallStand::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee == this || child) return false;
  // Straightened before Height is read, so that the height is measured upright.
  interactee->SetLocalRotation(engine::Quat::Identity());
  const float h = interactee->Height();
  const engine::Vec3 base = transform().TransformPoint(baseLine);
  interactee->SetParent(this);
  child = interactee;
  // The target is the object's centre: a base line at y 1 and a height of 2 put it at y 2.
  interactee->MoveTo({base.x, base.y + h / 2, base.z}, nullptr, false);
  return true;
}

void IOBallStand::OnChildRemoved(IEntity* removed) {
  // Only the held object's departure frees the stand; other children leaving change nothing.
  if (removed && removed == child.Get()) child.Reset();
}

nlohmann::ordered_json IOBallStand::ToJSON(nlohmann::ordered_json node) {
  return HolderRecord::Write(child.Get(), std::move(node));
}

void IOBallStand::FromJSON(const nlohmann::json& node) { HolderRecord::Read(*this, node); }

}  // namespace Core::Entities
