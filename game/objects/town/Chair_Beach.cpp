/*
 * Seats one object at a rest point, tells listeners through childAttached and switches the
 * animator between its two triggers. OnHandleInteractee sets child and OnChildRemoved clears it,
 * firing the same event with true and then false. Placement and the drop at the foot go through
 * IOChair's helpers, saving and loading through HolderRecord.
 */
#include "game/objects/town/Chair_Beach.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/IOChair.h"
#include "game/characters/Cat_Character.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/HolderRecord.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(Chair_Beach, "Chair_Beach");

void Chair_Beach::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, characterOnly);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, catRestPoint);
}

void Chair_Beach::Init() {
  IObject::Init();
  id = Core::ID::CHAIR;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::WALL, Core::ID::BOUNDARIES});
  animator = GetComponent<engine::Animator>();
}

bool Chair_Beach::IsOccupied() const { return IOChair::HoldsAnyObject(*this); }

bool Chair_Beach::OnHandleInteractee(IObject* interactee) {
  // Two separate tests, either enough to refuse: child is the sitter taken here, while IsOccupied
  // asks IOChair about the chair itself.
  if (!interactee || interactee == this || child || IsOccupied()) return false;
  if (characterOnly && interactee->id != Core::ID::CHARACTER) return false;
  // An object that holds the chair cannot sit on it, or each would be the other's parent.
  if (Parent() == interactee) return false;
  GetWorld().GetLog().Info("OnHandleInteractee of IOChair :: " + Owner().Name());
  const bool cat = dynamic_cast<_Brindlewood::Scripts::Cat_Character*>(interactee) != nullptr;
  IOChair::PlaceAtRestPoint(*this, *interactee, cat ? catRestPoint : restPoint);
  child = interactee;
  childAttached.Invoke(interactee, transform().LocalPosition().x, true);
  if (engine::Animator* a = animator.Get()) a->SetTrigger("chair occupied");
  return true;
}

bool Chair_Beach::OnObstructInteractee(IObject* interactee) { return IOChair::DropAtFoot(*this, interactee); }

IObject* Chair_Beach::OnPointerDown(engine::Vec2 point, int pointerId) {
  return isStatic ? nullptr : IObject::OnPointerDown(point, pointerId);
}

void Chair_Beach::OnChildRemoved(IEntity* removed) {
  // Another child leaving changes nothing; only the recorded sitter's departure resets the chair.
  if (!removed || removed != child.Get()) return;
  // Cleared before the event, so a listener already finds no sitter recorded.
  child.Reset();
  if (auto* leaving = dynamic_cast<IObject*>(removed)) {
    // The sitter leaves unrotated and at scale 1, whatever it had before sitting down.
    leaving->SetLocalRotation(engine::Quat::Identity());
    leaving->SetLocalScale({1, 1, 1});
    childAttached.Invoke(leaving, transform().LocalPosition().x, false);
  }
  if (engine::Animator* a = animator.Get()) a->SetTrigger("idle");
}

nlohmann::ordered_json Chair_Beach::ToJSON(nlohmann::ordered_json node) {
  GetWorld().GetLog().Info(Owner().Name() + " ToJSON()");
  // Only the recorded sitter is handed over for saving, and Read on the loading side must
  // understand what Write produces, so the two have to change together.
  return HolderRecord::Write(child.Get(), std::move(node));
}

void Chair_Beach::FromJSON(const nlohmann::json& node) { HolderRecord::Read(*this, node); }

}  // namespace Core::Entities
