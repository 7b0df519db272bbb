/*
 * Lights a pad when a character is dropped on it and darkens it when that character leaves.
 * OnHandleInteractee starts the delayed Playanim, moves the character to the mark and makes the
 * pad its parent; OnChildRemoved reverses the light. The two share the handle cor.
 */
#include "game/bases/town/IOCharacterSensor.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOCharacterSensor, "IOCharacterSensor");

void IOCharacterSensor::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, position);
}

void IOCharacterSensor::Init() {
  IObject::Init();
  id = Core::ID::BULB;
  onReleaseFilter.AddInteractors({Core::ID::SIMPLE});
  anim = GetComponent<engine::Animator>();
  GetWorld().GetLog().Info(Owner().Name() + " sensor animator: " + (anim ? "found" : "none"));
}

bool IOCharacterSensor::OnHandleInteractee(IObject* interactee) {
  if (!interactee || interactee->id != Core::ID::CHARACTER) return false;
  // A handle overwritten while its routine still ran could no longer be used to stop it.
  StopRoutine(cor);
  cor = StartRoutine(Playanim());
  const engine::Vec3 mark = position ? position->transform().Position() : transform().Position();
  interactee->MoveTo(mark, nullptr, false);
  interactee->SetParent(this);
  return true;
}

engine::Routine IOCharacterSensor::Playanim() {
  co_await engine::WaitSeconds(LightDelay);
  Light(true);
}

void IOCharacterSensor::OnChildRemoved(IEntity* child) {
  if (!child || child->id != Core::ID::CHARACTER) return;
  // Without this, a character leaving 0.05 s after its drop would let the pending routine light
  // the empty pad.
  StopRoutine(cor);
  Light(false);
}

void IOCharacterSensor::Light(bool lit) {
  if (engine::Animator* a = anim.Get()) a->Play(lit ? "anim1" : "anim0");
}

}  // namespace Core::Entities
