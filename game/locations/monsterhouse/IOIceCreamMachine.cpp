/*
 * Serves what stands in the holder when tapped, and lets the animation call back by message name.
 * A glass that is not full starts the animators, the sound and the base's timed slot step; ice
 * cream gets its next picture. Message names not handled here go on to the jar base. The key is
 * copied from a hidden template, with isKeyCreated blocking a second one.
 */
#include "game/locations/monsterhouse/IOIceCreamMachine.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/IOLiquidCarrier.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/bases/locations/Derived_IEMugHolder.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/locations/monsterhouse/IOIceCreamMonster.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;

void IOIceCreamMachine::VisitFields(engine::FieldVisitor& v) {
  IOBigJar::VisitFields(v);
  ENGINE_FIELD(v, juice);
  ENGINE_FIELD(v, key);
  ENGINE_FIELD(v, animKey);
  ENGINE_FIELD(v, newSlot);
  ENGINE_FIELD(v, animSound);
  ENGINE_FIELD(v, eventTriggerSound);
  ENGINE_FIELD(v, waitForSec);
  ENGINE_FIELD(v, audSrc);
  ENGINE_FIELD(v, spawnPosition);
}

void IOIceCreamMachine::Init() {
  // This replaces the jar base's set-up instead of extending it, so the id, animator and holder
  // are assigned here directly.
  id = DidivurAvuvo_ID::BIG_JAR;
  anim = GetComponent<engine::Animator>();
  if (!newSlot)
    if (engine::SceneObject* child = Owner().FindChild("Slot")) newSlot = child->GetComponent<Derived_IEMugHolder>();
  if (engine::SceneObject* j = juice.Get()) juiceAnimator = j->GetComponent<engine::Animator>();
  // The template is hidden rather than removed because EnableKey copies it later.
  if (engine::SceneObject* k = key.Get()) k->SetActive(false);
  animSound = SoundKey(animSound, "tap water on sound");
  eventTriggerSound = SoundKey(eventTriggerSound, "tap water on sound");
}

Core::Entities::IEMugHolder* IOIceCreamMachine::Holder() const { return newSlot.Get(); }

bool IOIceCreamMachine::OnTap(engine::Vec2, int) {
  Derived_IEMugHolder* holder = newSlot.Get();
  // With no holder or an empty one the tap is left unhandled.
  if (!holder || !holder->IsOccupied()) return false;
  IObject* held = holder->iObj.Get();
  if (held && held->id == DidivurAvuvo_ID::GLASS) {
    auto* glass = dynamic_cast<Core::Entities::IOLiquidCarrier*>(held);
    // Checked before anything plays, so a tap on a full glass starts no animation, sound or wait.
    if (glass && glass->isFilled()) return false;
    if (engine::Animator* j = juiceAnimator.Get()) j->Play("anim1");
    if (engine::Animator* a = anim.Get()) a->Play("anim1");
    PlayAnimationSound(animSound);
    SetSlotStatic(waitForSec);
  } else if (auto* iceCream = dynamic_cast<IOIceCreamMonster*>(held); iceCream && held->id == DidivurAvuvo_ID::ICECREAM) {
    iceCream->SetIceCreamSprites();
  }
  // Reached for any held object except a full glass, so a tap counts as handled even if the object
  // is neither a glass nor ice cream.
  return true;
}

void IOIceCreamMachine::PlayAnimationSound(const std::string& sound) {
  PlayOneShot(sound, 1);
  // The loop goes quiet as the one-shot starts and resumes with a later LoopSound.
  if (engine::AudioSource* loop = audSrc.Get()) loop->Stop();
}

void IOIceCreamMachine::PlayEventTriggerSound() { PlayOneShot(eventTriggerSound, 1); }

void IOIceCreamMachine::LoopSound() {
  if (engine::AudioSource* loop = audSrc.Get()) loop->Play();
}

void IOIceCreamMachine::EnableKey() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  engine::SceneObject* templ = key.Get();
  // The flag is set only after these checks, so a call made without a template or hub does not use
  // up the one key.
  if (isKeyCreated || !templ || !hub) return;
  isKeyCreated = true;
  engine::SceneObject* where = spawnPosition.Get();
  const engine::Vec3 at = where ? where->transform().Position() : transform().Position();
  engine::SceneObject* copy = GetWorld().Instantiate(*templ, &hub->Owner(), at, engine::Quat::Identity());
  if (!copy) return;
  // The copy comes from a template that set-up switched off, so it is switched on explicitly.
  copy->SetActive(true);
  if (auto* object = copy->GetComponent<IObject>()) object->SetISystem(hub);
  // Clearing the drawn key keeps it from showing in the machine while the real one is out.
  if (engine::SpriteRenderer* drawn = animKey.Get()) drawn->SetSprite(nullptr);
}

bool IOIceCreamMachine::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  // Of these four, only PlayAnimationSound uses the argument: its text is the sound key.
  if (name == "EnableKey") EnableKey();
  else if (name == "PlayEventTriggerSound") PlayEventTriggerSound();
  else if (name == "LoopSound") LoopSound();
  else if (name == "PlayAnimationSound") PlayAnimationSound(arg.text);
  else return IOBigJar::OnMessage(name, arg);
  return true;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOIceCreamMachine, "IOIceCreamMachine");
