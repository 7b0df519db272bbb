/*
 * Turns a held press into a timed sweep and decides on release whether it was held long enough.
 * The press starts MoveTheArrow, which counts j down; the release stops it and reads j, so j
 * carries the result between them. A press first stops a sweep still running, since two at once
 * would both lower j.
 */
#include "game/objects/town/Fishing_Pirate.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

using Core::Entities::IObject;

void Fishing_Pirate::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, arrow);
  ENGINE_FIELD(v, j);
  ENGINE_FIELD(v, anim);
  ENGINE_FIELD(v, rillingSound);
}

void Fishing_Pirate::Init() { TurnArrow(90); }

void Fishing_Pirate::TurnArrow(float degrees) {
  if (engine::SceneObject* shown = arrow.Get())
    shown->transform().SetLocalRotation(engine::Quat::AngleAxis(degrees, {0, 0, 1}));
}

void Fishing_Pirate::Play(const char* state) {
  if (engine::Animator* a = anim.Get()) a->Play(state);
}

IObject* Fishing_Pirate::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (cor) StopRoutine(cor);
  cor = StartRoutine(MoveTheArrow());
  PlayOneShot(rillingSound.key, 1);
  return IObject::OnPointerDown(point, pointerId);
}

engine::Routine Fishing_Pirate::MoveTheArrow() {
  co_await engine::WaitNextFrame();
  while (j >= -90) {
    TurnArrow(static_cast<float>(j));
    // Lowered before the wait, so j is one step ahead of the arrow on screen.
    j -= 10;
    Play("anim0");
    co_await engine::WaitSeconds(0.3);
  }
}

IObject* Fishing_Pirate::OnPointerUp(engine::Vec2 point, int pointerId) {
  if (cor) StopRoutine(cor);
  cor = {};
  // True as soon as the arrow shows -80, because j is then already -90: about 4.8 s after the
  // press when j began at 80.
  if (j < -89) {
    Play("anim1");
    j = 0;
    GetWorld().GetLog().Infof("{} caught a fish", Owner().Name());
  } else {
    j = 80;
    TurnArrow(90);
    Play("idle");
  }
  return IObject::OnPointerUp(point, pointerId);
}

void Fishing_Pirate::ResetRiling() {
  // Leaves a finished sweep alone, so that its release still counts as a catch. That release sets
  // j to 0, so a call after it does reset the rod.
  if (j < -89) return;
  j = 80;
  TurnArrow(90);
  Play("idle");
}

void Fishing_Pirate::ReelingSound(bool play) {
  if (play && !rillingSound.key.empty()) PlayOneShot(rillingSound.key, 1);
}

ENGINE_REGISTER_TYPE(Fishing_Pirate, "Fishing_Pirate");
