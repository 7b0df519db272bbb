/*
 * Turns taps into steps of a cyclic counter and shows the resulting state. OnTap raises
 * currentState, UpdateState wraps and shows it, and TapSound then uses the wrapped value as its
 * index, so that order matters. Init and FromJSON enter at UpdateState and so apply a state
 * without its tap sound. ShowState's answer decides whether the positional sound and OnTapped
 * follow.
 */
#include "game/bases/common/IOSimpleTap.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "game/core/entities/ID.h"

namespace Core {

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IOSimpleTap::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, children);
  ENGINE_FIELD(v, States);
  ENGINE_FIELD(v, tapSounds);
  ENGINE_FIELD(v, totalStates);
  ENGINE_FIELD(v, currentState);
  ENGINE_FIELD(v, audio3D);
  ENGINE_FIELD(v, go);
  ENGINE_FIELD(v, simulateTapOnStart);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, tapTriggers);
  ENGINE_FIELD(v, IsAlsoHandleBasket);
}

void IOSimpleTap::Init() {
  IOSimple::Init();
  pickSound.key.clear();
  dropSound.key.clear();
  if (!animator) animator = Owner().GetComponent<engine::Animator>();
  // The count must be settled before UpdateState below, because WrapState divides by it.
  if (!States.empty()) totalStates = static_cast<int>(States.size());
  // UpdateState is virtual: an override runs here, before the tap sounds are prepared and before
  // the rest of a derived Init.
  if (simulateTapOnStart) UpdateState();
  if (tapSounds.empty()) return;
  bool loops = false;
  // A single looping entry moves the whole set to an own source, which TapSound can stop on the
  // next tap.
  for (const AudioClipMetadata& sound : tapSounds) loops = loops || sound.loop;
  if (loops) {
    tapClips.clear();
    AddClips();
    audioS = Owner().AddComponent<engine::AudioSource>();
    audioS->playOnEnable = false;
    return;
  }
  // Without a sound player the taps keep no keys.
  const bool heard = SoundPlayer() != nullptr;
  for (AudioClipMetadata& sound : tapSounds) sound.key = heard ? SoundKey(sound.key, "") : std::string();
}

bool IOSimpleTap::OnTap(engine::Vec2 point, int) {
  // The children are tested before the counter moves, so a tap that belongs to one of them leaves
  // the state untouched.
  for (const auto& child : children)
    if (IObject* object = child.Get(); object && object->IsOverlapPoint(point)) return false;
  // With three states, a tap in state 2 gives 3, which UpdateState wraps to 0 before TapSound
  // reads it.
  ++currentState;
  UpdateState();
  TapSound();
  return true;
}

IObject* IOSimpleTap::OnPointerDown(engine::Vec2 point, int pointerId) {
  return isStatic ? nullptr : IOSimple::OnPointerDown(point, pointerId);
}
IObject* IOSimpleTap::OnPointerDrag(engine::Vec2 point, int pointerId) {
  return isStatic ? nullptr : IOSimple::OnPointerDrag(point, pointerId);
}
IObject* IOSimpleTap::OnPointerUp(engine::Vec2 point, int pointerId) {
  return isStatic ? nullptr : IOSimple::OnPointerUp(point, pointerId);
}

bool IOSimpleTap::OnHandleInteractor(IEntity* entity) {
  if (entity && entity->id == Core::ID::BASKET && !IsAlsoHandleBasket) return false;
  return IOSimple::OnHandleInteractor(entity);
}

void IOSimpleTap::WrapState() {
  // A count of zero would make the remainder below undefined; the state is then left unwrapped.
  if (totalStates <= 0) return;
  currentState %= totalStates;
  // The remainder keeps the sign of the dividend: with three states, -1 stays -1 and becomes 2
  // here, while 5 has already become 2.
  if (currentState < 0) currentState += totalStates;
}

// State objects take precedence over the animator, and having neither still answers true. With one
// entry in tapTriggers, state 0 takes the trigger path and answers false, whereas state 1 plays
// "anim1" and answers true. An empty trigger text also answers false, although it plays the state
// by name.
bool IOSimpleTap::ShowState() {
  if (!States.empty()) {
    for (size_t i = 0; i < States.size(); ++i)
      if (engine::SceneObject* state = States[i].Get()) state->SetActive(static_cast<int>(i) == currentState);
    return true;
  }
  engine::Animator* drive = animator.Get();
  if (!drive) return true;
  const std::string stateName = fmt::format("anim{}", currentState);
  if (currentState >= 0 && currentState < static_cast<int>(tapTriggers.size())) {
    const std::string& trigger = tapTriggers[static_cast<size_t>(currentState)];
    if (trigger.empty()) drive->Play(stateName);
    else drive->SetTrigger(trigger);
    return false;
  }
  drive->Play(stateName);
  return true;
}

void IOSimpleTap::UpdateState() {
  WrapState();
  if (!ShowState()) return;
  if (engine::AudioSource* positional = audio3D.Get()) positional->SetEnabled(currentState == 1);
  OnTapped.Invoke();
}

engine::Animator* IOSimpleTap::Animator() const { return animator.Get(); }

void IOSimpleTap::AddClips() {
  for (const AudioClipMetadata& sound : tapSounds) {
    // Keys already in the map are skipped, so several states sharing a sound look its clip up
    // once.
    if (sound.key.empty() || tapClips.contains(sound.key)) continue;
    tapClips[sound.key] = SoundClip(sound.key);
  }
}

void IOSimpleTap::TapSound() {
  // The own source is stopped before the range check, so a loop from the previous state ends even
  // when the new state has no sound.
  if (engine::AudioSource* own = audioS.Get()) {
    own->Stop();
    own->clip.Reset();
  }
  if (currentState < 0 || currentState >= static_cast<int>(tapSounds.size())) {
    GetWorld().GetLog().Warning(
        fmt::format("Aisa kaisa chalega baka {}: no tap sound for state {} of {}", Owner().Name(), currentState,
                    tapSounds.size()));
    return;
  }
  const AudioClipMetadata& sound = tapSounds[static_cast<size_t>(currentState)];
  if (engine::AudioSource* own = audioS.Get()) {
    auto clip = tapClips.find(sound.key);
    // A key without a clip leaves the source silent, since it was stopped and cleared above.
    if (clip == tapClips.end() || !clip->second) return;
    own->clip = clip->second.Get();
    own->loop = sound.loop;
    own->volume = sound.volume;
    own->Play();
    return;
  }
  // The entry's own volume applies only to the own source; this path plays at 1.
  PlayOneShot(sound.key, 1);
}

void IOSimpleTap::AnimationEventTrigger() {
  IObject* held = go.Get();
  if (!held) return;
  held->SetIsStatic(false);
  held->OnReleased();
  held->SetParent(nullptr);
  // Clearing the reference makes a repeated animation event do nothing.
  go.Reset();
}

nlohmann::ordered_json IOSimpleTap::ToJSON(nlohmann::ordered_json node) {
  // A node of another kind is replaced by an empty object, so the keys below can be set.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IOSimple::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  node["state"] = std::to_string(currentState);
  return node;
}

void IOSimpleTap::FromJSON(const nlohmann::json& node) {
  if (node.is_object() && node.contains("state")) {
    // The smallest int serves as the fallback for GetInt, because 0 is itself a valid state.
    constexpr int unread = std::numeric_limits<int>::min();
    const int saved = engine::GetInt(node, "state", unread);
    // With three states, 2 is accepted while 3 and -1 are refused rather than wrapped. With no
    // known count, any readable number is taken.
    if (saved == unread || (totalStates > 0 && (saved < 0 || saved >= totalStates))) {
      GetWorld().GetLog().Warningf("{}: saved state {} is not one of its {} states; it stays in state {}",
                                   Owner().Name(), node["state"].dump(), totalStates, currentState);
    } else {
      currentState = saved;
      UpdateState();
    }
  }
  IOSimple::FromJSON(node);
}

}  // namespace Core

ENGINE_REGISTER_TYPE(Core::IOSimpleTap, "IOSimpleTap");
