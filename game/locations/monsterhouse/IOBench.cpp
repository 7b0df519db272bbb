/*
 * Seats one object and saves it with the bench. Sitting down and leaving mirror each other:
 * OnHandleInteractee turns the object's main collider off, aligns it and sets the occupied
 * trigger, while OnChildRemoved turns the collider on, straightens the object and triggers idle.
 * child guards the seat in between, so a second object is refused.
 */
#include "game/locations/monsterhouse/IOBench.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOChair.h"
#include "game/core/entities/ID.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Core::Entities::IOChair;

void IOBench::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, characterOnly);
  ENGINE_FIELD(v, animator);
}

void IOBench::Init() {
  id = Core::ID::CHAIR;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::WALL, Core::ID::BOUNDARIES});
}

bool IOBench::OnHandleInteractee(IObject* interactee) {
  if (!interactee || child || interactee == this) return false;
  if (characterOnly && interactee->id != Core::ID::CHARACTER) return false;
  child = interactee;
  if (engine::BoxCollider2D* main = interactee->MainCollider()) main->SetEnabled(false);
  IOChair::PlaceAtRestPoint(*this, *interactee, restPoint);
  interactee->SetLocalRotation(engine::Quat::Identity());
  if (engine::Animator* seat = animator.Get()) seat->SetTrigger("chair occupied");
  return true;
}

bool IOBench::OnObstructInteractee(IObject* interactee) { return IOChair::DropAtFoot(*this, interactee); }

void IOBench::OnChildRemoved(IEntity* removed) {
  auto* leaving = dynamic_cast<IObject*>(removed);
  if (!leaving) return;
  if (engine::BoxCollider2D* main = leaving->MainCollider()) main->SetEnabled(true);
  // World rotation this time, so the object ends upright even if the bench is tilted; while seated
  // it was aligned with the bench through its local rotation.
  leaving->transform().SetRotation(engine::Quat::Identity());
  // The steps around this one run for any leaving object, but only the seated one frees the seat.
  if (leaving == child.Get()) child.Reset();
  if (engine::Animator* seat = animator.Get()) seat->SetTrigger("idle");
}

nlohmann::ordered_json IOBench::ToJSON(nlohmann::ordered_json node) {
  node = IObject::ToJSON(std::move(node));
  if (node.is_object()) IOChair::WriteSeated(child.Get(), node);
  return node;
}

void IOBench::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  IOChair::RestoreSeated(*this, node);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOBench, "IOBench");
