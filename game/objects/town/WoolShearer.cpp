/*
 * Runs the shearer through a drag: its position is held within a radius, the hover methods animate
 * and time the animal under it, and letting go sends it home. hoverTime links the hover methods:
 * OnHoverEnter clears it and OnHover adds frame time until the limit is passed. Wool is a copy of
 * spawnObj, placed under the interactive system's object.
 */
#include "game/objects/town/WoolShearer.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/FourLeggedBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"

using Core::Entities::FourLegged::AnimalCategory;
using Core::Entities::FourLegged::FourLeggedBehaviour;
using Core::Entities::IEntity;
using Core::Entities::IObject;

void WoolShearer::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, areaCollider);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, spawnObj);
  ENGINE_FIELD(v, radius);
  ENGINE_FIELD(v, machineSound);
  ENGINE_FIELD(v, parentTransform);
}

void WoolShearer::OnCreate() {
  IObject::OnCreate();
  grassColliders.resize(100);
}

void WoolShearer::Init() {
  onReleaseFilter.AddInteractors({Core::ID::FUR, Core::ID::FOUR_LEGGED});
  returnPoint = transform().Position();
  machineSound = SoundKey(machineSound, "");
}

engine::Vec3 WoolShearer::OnPositionUpdate(engine::Vec3 position) {
  if (IsSelected()) {
    const float dx = position.x - StartPosition.x, dy = position.y - StartPosition.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    // Beyond the radius the offset is scaled back along its own direction: with radius 6, an
    // offset of (6, 8) has length 10 and becomes (3.6, 4.8). Inside it the position is left as it
    // is.
    if (distance > radius) {
      position.x = StartPosition.x + dx * radius / distance;
      position.y = StartPosition.y + dy * radius / distance;
    }
    position.z = -45;
  }
  return IObject::OnPositionUpdate(position);
}

void WoolShearer::OnSelected() {
  IObject::OnSelected();
  if (engine::Animator* a = animator.Get()) a->Play("anim1");
  isSelected = true;
}

void WoolShearer::OnReleased() {
  IObject::OnReleased();
  if (engine::Animator* a = animator.Get()) a->Play("anim0");
  isSelected = false;
}

IObject* WoolShearer::OnPointerUp(engine::Vec2 point, int pointerId) {
  // Read before the base release runs, so the choice rests on the state at the moment of letting
  // go.
  const bool returns = !isStatic;
  IObject* owner = IObject::OnPointerUp(point, pointerId);
  // After the release, so that no place it was let go over keeps it.
  if (returns) {
    if (engine::SceneObject* holder = parentTransform.Get()) transform().SetParent(&holder->transform(), true);
    // The step is worked out once, from the length of the current frame: 0.02 s gives 0.1.
    const float step = 5 * static_cast<float>(GetWorld().DeltaTime());
    MoveTo(StartPosition, Library::LerpFunction::GetLerpFunction(engine::easing::Linear, step, std::nullopt), false);
  }
  return owner;
}

bool WoolShearer::OnHoverEnter(IEntity* entity) {
  // Cleared before the entity's type is known, so time spent over one animal does not count for
  // the next.
  hoverTime = 0;
  if (auto* animal = dynamic_cast<FourLeggedBehaviour*>(entity)) {
    if (engine::Animator* a = animal->animator.Get()) a->Play("Jump");
    PlayOneShot(animal->animalSound.Get(), 1);
    if (animal->animalType == AnimalCategory::SHEEP)
      if (Core::Systems::SoundManager* player = SoundPlayer()) player->PlayInLoop(machineSound, 1);
    return true;
  }
  // A cat just gets the jump: the base class decides the result, and OnHover gives it no timer and
  // no wool.
  if (auto* cat = dynamic_cast<_Brindlewood::Scripts::Cat_Character*>(entity))
    if (engine::Animator* a = cat->animator.Get()) a->Play("Jump");
  return IObject::OnHoverEnter(entity);
}

bool WoolShearer::OnHover(IEntity* entity) {
  auto* animal = dynamic_cast<FourLeggedBehaviour*>(entity);
  if (!animal) return IObject::OnHover(entity);
  hoverTime += static_cast<float>(GetWorld().DeltaTime());
  // With frames of 0.5 s the first three calls reach 1.5 and return true; the fourth reaches 2.0
  // and goes on. Other animals than sheep also get false then, but no wool. The timer is not
  // cleared here but in OnHoverEnter.
  if (hoverTime <= 1.5f) return true;
  if (spawnObj && animal->animalType == AnimalCategory::SHEEP) SpawnObject();
  return false;
}

void WoolShearer::OnHoverExit(IEntity* entity) {
  if (auto* animal = dynamic_cast<FourLeggedBehaviour*>(entity)) {
    if (engine::Animator* a = animal->animator.Get()) a->Play("Idle");
    // Asked for each four-legged animal, though the loop is started over a sheep alone.
    if (Core::Systems::SoundManager* player = SoundPlayer()) player->StopInLoopSound();
  }
  IObject::OnHoverExit(entity);
}

void WoolShearer::SpawnObject() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  IObject* templ = spawnObj.Get();
  if (!hub || !templ) return;
  // The copy's parent is the hub and not the shearer, so the wool does not travel along when the
  // shearer goes home.
  engine::SceneObject* copy =
      GetWorld().Instantiate(templ->Owner(), &hub->Owner(), transform().Position(), engine::Quat::Identity());
  IObject* wool = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!wool) return;
  // The hub is set first, so that the wool already has it when its release is handled.
  wool->SetISystem(hub);
  wool->OnReleased();
}

ENGINE_REGISTER_TYPE(WoolShearer, "WoolShearer");
