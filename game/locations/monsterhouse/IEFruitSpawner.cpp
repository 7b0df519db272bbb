/*
 * Keeps a fruit on the spawner by making copies of randomly picked templates. Set-up starts the
 * first Spawn without delay; after that OnFrame watches for an empty spawner and starts the next
 * with RefillDelay. The spawning flag joins the two: it is set while a Spawn is waiting, so that
 * the frames in between do not start more.
 */
#include "game/locations/monsterhouse/IEFruitSpawner.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;

void IEFruitSpawner::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, spawnObjects);
  ENGINE_FIELD(v, spawnPosition);
}

void IEFruitSpawner::Init() {
  id = DidivurAvuvo_ID::EMPTY;
  StartRoutine(Spawn(0));
}

void IEFruitSpawner::OnFrame() {
  if (!GetISystem() || spawning || Core::Entities::IOChair::HoldsAnyObject(*this)) return;
  StartRoutine(Spawn(RefillDelay));
}

engine::Routine IEFruitSpawner::Spawn(float seconds) {
  // On the first run lastFruit_ is empty and nothing blinks; later the fruit made last plays it,
  // if it still exists.
  if (engine::Animator* blink = lastFruit_ ? spawnAnimator.Get() : nullptr) blink->Play("blink");
  spawning = true;
  co_await engine::WaitSeconds(seconds);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (spawnObjects.empty() || !hub) {
    if (!warned_) GetWorld().GetLog().Warningf("{}: no fruit to make", Owner().Name());
    warned_ = true;
    co_return;  // spawning stays set: nothing will ever be made
  }
  engine::SceneObject* templ = spawnObjects[GetWorld().Rand().Range(0, static_cast<int>(spawnObjects.size()))].Get();
  engine::SceneObject* fruit = templ ? GetWorld().Instantiate(*templ, &Owner()) : nullptr;
  // Cleared before the template is checked, so a missing one costs a single turn: OnFrame can then
  // start another try, 4 seconds long, with a new random pick.
  spawning = false;
  if (!fruit) {
    GetWorld().GetLog().Warningf("{}: a fruit template is missing", Owner().Name());
    co_return;
  }
  fruit->transform().SetLocalPosition(spawnPosition);
  fruit->transform().SetRotation(engine::Quat::Identity());
  lastFruit_ = fruit;
  spawnAnimator = fruit->GetComponentInChildren<engine::Animator>(true);
  if (auto* object = fruit->GetComponent<IObject>()) {
    object->SetISystem(hub);
    object->SetParent(this);
  }
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IEFruitSpawner, "IEFruitSpawner");
