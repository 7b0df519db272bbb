/*
 * Seats one character and sends other objects to an exit point. OnHandleInteractee either records
 * the character in child, turns its main collider off and places it, or moves the object to the
 * exit and refuses it. OnChildRemoved turns the collider on again and clears child, which opens
 * the seat for the next character.
 */
#include "game/locations/monsterhouse/IOBoatSit.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOChair.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IOBoatSit::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, OnExitHere);
  ENGINE_FIELD(v, animator);
}

void IOBoatSit::Init() {
  id = Core::ID::CHAIR;
  onReleaseFilter.AddInteractors({Core::ID::GROUND, Core::ID::WALL, Core::ID::BOUNDARIES});
  // Made once here and used for the move of each refused object, so Init has to run before
  // anything is dropped on the seat.
  lerpFrom = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt);
}

bool IOBoatSit::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee == this) return false;
  if (child || interactee->id != Core::ID::CHARACTER) {
    // A refusal still moves the object: a second character, or anything that is no character, goes
    // to the exit although the result is false. Without an exit it is only refused.
    if (engine::SceneObject* exit = OnExitHere.Get()) interactee->MoveTo(exit->transform().Position(), lerpFrom, false);
    return false;
  }
  child = interactee;
  if (engine::BoxCollider2D* main = interactee->MainCollider()) main->SetEnabled(false);
  Core::Entities::IOChair::PlaceAtRestPoint(*this, *interactee, restPoint);
  if (engine::Animator* seat = animator.Get()) seat->SetTrigger("chair occupied");
  return true;
}

IObject* IOBoatSit::OnPointerDown(engine::Vec2 point, int pointerId) {
  return isStatic ? nullptr : IObject::OnPointerDown(point, pointerId);
}

void IOBoatSit::OnChildRemoved(IEntity* removed) {
  auto* leaving = dynamic_cast<IObject*>(removed);
  if (!leaving) return;
  // Done for any leaving object, seated or not; child is cleared only for the seated one.
  if (engine::BoxCollider2D* main = leaving->MainCollider()) main->SetEnabled(true);
  if (leaving == child.Get()) child.Reset();
  if (engine::Animator* seat = animator.Get()) seat->SetTrigger("idle");
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOBoatSit, "IOBoatSit");
