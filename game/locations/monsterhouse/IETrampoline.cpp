/*
 * Holds one object and plays a bounce when it lands. child records who is on it:
 * OnHandleInteractee sets it and refuses others until OnChildRemoved clears it. Two animators are
 * involved: animator comes from content and gets the idle trigger, while animator1 is found at
 * set-up and plays the bounce and the empty state.
 */
#include "game/locations/monsterhouse/IETrampoline.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/bases/common/IOChair.h"
#include "game/core/entities/ID.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Core::Entities::IOChair;

void IETrampoline::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, animator);
}

void IETrampoline::Init() {
  id = Core::ID::TRAMPOLINE;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER});
  // The direct children are searched in order, each with its own branch, and the first hit wins,
  // so reordering the children can change which animator bounces.
  for (const auto& c : Owner().Children())
    if (engine::Animator* found = c ? c->GetComponentInChildren<engine::Animator>(true) : nullptr) {
      animator1 = found;
      break;
    }
}

bool IETrampoline::OnHandleInteractee(IObject* interactee) {
  if (!interactee || child || interactee == this) return false;
  child = interactee;
  IOChair::PlaceAtRestPoint(*this, *interactee, restPoint);
  if (engine::Animator* bounce = animator1.Get()) bounce->Play("trampolin_animation");
  return true;
}

bool IETrampoline::OnObstructInteractee(IObject* interactee) { return IOChair::DropAtFoot(*this, interactee); }

IObject* IETrampoline::OnPointerDown(engine::Vec2 point, int pointerId) {
  return isStatic ? nullptr : IObject::OnPointerDown(point, pointerId);
}

void IETrampoline::OnChildRemoved(IEntity* removed) {
  // A child other than the held object may leave without stopping the bounce or freeing the place.
  if (!removed || removed != static_cast<IEntity*>(child.Get())) return;
  child.Reset();
  if (engine::Animator* idle = animator.Get()) idle->SetTrigger("idle");
  if (engine::Animator* bounce = animator1.Get()) bounce->Play("empty");
}

nlohmann::ordered_json IETrampoline::ToJSON(nlohmann::ordered_json node) {
  node = IObject::ToJSON(std::move(node));
  // The held object is added to the base record; if that is no object, there is nothing to add it
  // to and it is left out.
  if (node.is_object()) IOChair::WriteSeated(child.Get(), node);
  return node;
}

void IETrampoline::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  IOChair::RestoreSeated(*this, node);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IETrampoline, "IETrampoline");
