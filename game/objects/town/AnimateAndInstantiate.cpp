/*
 * Turns a tap into one of two coroutines, chosen by isUsingSprite: one plays the machine's
 * animation and makes an object, the other swaps the picture. Animate gets the copy from Make and
 * keeps it in spawned, which OnChildRemoved clears when a child leaves. Taps start independent
 * routines that can overlap, and SpawnedNum is the count they share to respect the limit.
 */
#include "game/objects/town/AnimateAndInstantiate.h"

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/interaction/InteractiveSystem.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;

void AnimateAndInstantiate::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, SpawningObject);
  ENGINE_FIELD(v, usingSouveniors);
  ENGINE_FIELD(v, souveniors);
  ENGINE_FIELD(v, parent);
  ENGINE_FIELD(v, PopParticleColor);
  ENGINE_FIELD(v, ToAnimate);
  ENGINE_FIELD(v, isUsingSprite);
  ENGINE_FIELD(v, toChangeSp);
  ENGINE_FIELD(v, spawningSound);
  ENGINE_FIELD(v, useLimit);
  ENGINE_FIELD(v, limit);
}

void AnimateAndInstantiate::Init() {
  IOSimple::Init();
  SpawnedNum = 0;
  if (isUsingSprite) sp = Owner().GetComponent<engine::SpriteRenderer>();
  spawningSound = SoundKey(spawningSound, "magic poof sound 1");
}

bool AnimateAndInstantiate::OnTap(engine::Vec2, int) {
  // Neither branch waits for its routine, so the sound plays and the tap counts as handled even
  // when the limit or a missing animator means nothing is made.
  if (isUsingSprite) StartRoutine(AnimateSprite(6));
  else StartRoutine(Animate());
  PlayOneShot(spawningSound, 1);
  return true;
}

IObject* AnimateAndInstantiate::Make() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub) return nullptr;
  // A souvenir machine makes only the souvenir: a second copy would stay outside every record.
  IObject* templ = nullptr;
  engine::Vec3 at = transform().Position();
  if (usingSouveniors) {
    if (souveniors.empty()) {
      GetWorld().GetLog().Warningf("{}: no souvenirs to make", Owner().Name());
      return nullptr;
    }
    // The upper bound is exclusive: three souvenirs give index 0, 1 or 2. An empty entry in the
    // list ends in the warning below.
    templ = souveniors[GetWorld().Rand().Range(0, static_cast<int>(souveniors.size()))].Get();
  } else if ((templ = SpawningObject.Get())) {
    // Only SpawningObject keeps its template's depth: a machine at (3, 2, 5) and a template at z 1
    // give (3, 2, 1), while a souvenir would appear at z 5.
    at.z = templ->transform().Position().z;
  }
  if (!templ) {
    GetWorld().GetLog().Warningf("{}: nothing to make", Owner().Name());
    return nullptr;
  }
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &Owner(), at, engine::Quat::Identity());
  IObject* made = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!made) return nullptr;
  made->SetISystem(hub);
  // The entity parent is this machine even when a separate holder supplies the transform;
  // Animate's later test of Parent() relies on that.
  made->SetParent(this, parent ? &parent->transform() : nullptr);
  if (parent) made->SetLocalPosition({0, 0, 0});
  if (auto* particles = copy->GetComponentInChildren<engine::ParticleSystem>()) particles->startColor = PopParticleColor;
  GetWorld().GetLog().Infof("{} made {}", Owner().Name(), copy->Name());
  return made;
}

engine::Routine AnimateAndInstantiate::Animate() {
  engine::Animator* animator = ToAnimate.Get();
  if (!animator) co_return;
  animator->Play("anim1");
  co_await engine::WaitSeconds(0.01);
  // Tested after the short wait and counted with no further wait between, so overlapping taps
  // cannot both take the last place: with limit 3 and SpawnedNum 2, the first makes it 3 and the
  // second stops.
  if (useLimit && SpawnedNum >= limit) co_return;
  ++SpawnedNum;
  // This run's own reference, because a later tap may overwrite spawned during the 15 s wait.
  engine::Ref<IObject> made = Make();
  spawned = made;
  co_await engine::WaitSeconds(15);
  // Still in the machine: it goes into the room. One the player took elsewhere stays there.
  if (IObject* copy = made.Get(); copy && copy->Parent() == this) copy->SetParent(nullptr);
  if (engine::Animator* a = ToAnimate.Get()) a->Play("anim0");
}

void AnimateAndInstantiate::OnChildRemoved(IEntity* child) {
  IOSimple::OnChildRemoved(child);
  spawned.Reset();
  if (engine::Animator* a = ToAnimate.Get()) a->Play("anim0");
}

engine::Routine AnimateAndInstantiate::AnimateSprite(float seconds) {
  // Taken before the wait, so a change of spawned in the meantime does not alter which object is
  // destroyed at the end.
  engine::Ref<IObject> earlier = spawned;
  if (IObject* copy = earlier.Get())
    if (auto* particles = copy->Owner().GetComponentInChildren<engine::ParticleSystem>())
      particles->startColor = PopParticleColor;
  if (engine::SpriteRenderer* own = sp.Get(); own && own->GetSprite() != toChangeSp.Get())
    own->SetSprite(toChangeSp.Get());
  co_await engine::WaitSeconds(seconds);
  if (IObject* copy = earlier.Get()) copy->DestroySceneObject();
}

ENGINE_REGISTER_TYPE(AnimateAndInstantiate, "AnimateAndInstantiate");
