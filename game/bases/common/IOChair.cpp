/*
 * Seats one object at a time. A drop goes through OnHandleInteractee, which parents and moves the
 * object, records it in child and raises the events; a departure arrives in OnChildRemoved, which
 * clears child again. Loading ends in the same seating step, because RestoreSeated offers the
 * rebuilt object to the holder instead of setting child itself. The static helpers take a plain
 * IEntity, so a holder need not be an IOChair to use them.
 */
#include "game/bases/common/IOChair.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/RestPoint.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IOChair::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, characterOnly);
  ENGINE_FIELD(v, animator);
}

void IOChair::Init() {
  IObject::Init();
  id = Core::ID::CHAIR;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::WALL, Core::ID::BOUNDARIES, Core::ID::SWIMMINGPOOL});
  if (!animator) animator = Owner().GetComponent<engine::Animator>();
  // One infinite or NaN component resets all three: (2, NaN, 0) becomes the origin. Left in, it
  // would pass through PlaceAtRestPoint into the position of the seated object.
  if (!std::isfinite(restPoint.x) || !std::isfinite(restPoint.y) || !std::isfinite(restPoint.z)) {
    GetWorld().GetLog().Warningf("{}: the rest point is no number; objects sit at the seat's origin", Owner().Name());
    restPoint = {};
  }
}

bool IOChair::IsCharacter(const IEntity& entity) {
  return entity.id == Core::ID::CHARACTER || entity.id == Core::ID::FOUR_LEGGED;
}

// Looks at the scene children rather than at child, so it also counts objects that were parented
// here without being seated.
bool IOChair::HoldsAnyObject(const IEntity& holder) {
  for (const auto& c : holder.Owner().Children())
    if (c && c->GetComponent<IObject>()) return true;
  return false;
}

bool IOChair::IsOccupied() const { return HoldsAnyObject(*this); }

void IOChair::PlaceAtRestPoint(IEntity& holder, IObject& object, engine::Vec3 restPoint) {
  object.SetParent(&holder);
  engine::Vec3 target = restPoint;
  // Subtracting the marker puts the marker, not the object's origin, on the rest point: rest point
  // (2, 3, -1) and marker (0.5, 1, 0) give the target (1.5, 2, -1). The marker's z is ignored,
  // which leaves the depth to the holder.
  if (auto* rest = object.GetComponent<Core::RestPoint>()) {
    target.x -= rest->restPoint.x;
    target.y -= rest->restPoint.y;
  }
  object.MoveTo(target, nullptr, true);
}

bool IOChair::DropAtFoot(IEntity& holder, IObject* object) {
  // Equal bottoms count as droppable: with the holder's bottom at 2, an object at 2 or 5 falls,
  // while one at 1.9 is refused.
  if (!object || object->Bottom() < holder.Bottom()) return false;
  object->DropTo(holder.Bottom(), holder.transform().Position().z - 1);
  return true;
}

void IOChair::OnObjectPlaced(IObject* object) { OnObjectAdded.Invoke(object); }

bool IOChair::OnHandleInteractee(IObject* interactee) {
  if (!interactee || child || interactee == this) return false;
  if (characterOnly && !IsCharacter(*interactee)) return false;
  GetWorld().GetLog().Info("OnHandleInteractee of IOChair :: " + Owner().Name());
  PlaceAtRestPoint(*this, *interactee, restPoint);
  // Set before the events are raised, so listeners already find the seat taken.
  child = interactee;
  OnObjectPlaced(interactee);
  childAttached.Invoke(interactee, transform().LocalPosition().x, true);
  if (engine::Animator* seatAnimator = animator.Get()) seatAnimator->SetTrigger("chair occupied");
  return true;
}

bool IOChair::OnObstructInteractee(IObject* interactee) { return DropAtFoot(*this, interactee); }

void IOChair::OnChildRemoved(IEntity* removed) {
  if (!removed) return;
  auto* leaving = dynamic_cast<IObject*>(removed);
  // Only the seated object frees the seat. The childAttached event below is raised for any
  // non-null entity that leaves, with a null object when that entity is no IObject.
  if (removed == child.Get()) {
    child.Reset();
    if (leaving) {
      leaving->SetLocalRotation(engine::Quat::Identity());
      leaving->SetLocalScale({1, 1, 1});
    }
    OnObjectRemoved.Invoke();
  }
  childAttached.Invoke(leaving, transform().LocalPosition().x, false);
  if (engine::Animator* seatAnimator = animator.Get()) seatAnimator->SetTrigger("idle");
}

IObject* IOChair::OnPointerDown(engine::Vec2 point, int pointerId) {
  return isStatic ? nullptr : IObject::OnPointerDown(point, pointerId);
}

nlohmann::ordered_json IOChair::ToJSON(nlohmann::ordered_json node) {
  GetWorld().GetLog().Info(Owner().Name() + " ToJSON()");
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  WriteSeated(child.Get(), node);
  return node;
}

void IOChair::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  RestoreSeated(*this, node);
}

void IOChair::WriteSeated(IObject* held, nlohmann::ordered_json& node, const char* key) {
  if (!held || IsCharacter(*held)) return;
  // Passing null is fine for a nested seat, whose ToJSON turns anything that is no object into an
  // empty one first.
  nlohmann::ordered_json record = held->ToJSON(nullptr);
  if (record.is_object() && record.contains("guid")) node[key] = std::move(record);
}

void IOChair::RestoreSeated(IEntity& holder, const nlohmann::json& node, const char* key) {
  auto saved = node.is_object() ? node.find(key) : node.end();
  if (saved == node.end()) return;
  Core::Systems::InteractiveSystem* hub = holder.GetISystem();
  if (!saved->is_object() || !hub) {
    holder.GetWorld().GetLog().Warningf("{}: the saved seated object is no record; the seat stays empty",
                                        holder.Owner().Name());
    return;
  }
  IObject* rebuilt = hub->GenerateIObject(*saved);
  if (!rebuilt) return;
  // The kind is known only once the object exists, so a character is built first and destroyed
  // here before it can be seated.
  if (IsCharacter(*rebuilt)) {
    holder.GetWorld().GetLog().Warningf(
        "{}: a character saved under the seat is skipped; the palette brings characters back", holder.Owner().Name());
    rebuilt->DestroySceneObject();
    return;
  }
  // The saved state is read before the object is offered to the holder, so the placement done by
  // seating comes last.
  rebuilt->FromJSON(*saved);
  rebuilt->OnHandleInteractor(&holder);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOChair, "IOChair");
