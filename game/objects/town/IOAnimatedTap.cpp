/*
 * Cycles a cupboard through numbered states and keeps its touch shape, visuals, sounds and slot
 * colliders in step with the current one. Taps, baskets and saved records set currentState and
 * then call UpdateState, which wraps the number and applies it. Shape and visuals change at once,
 * while the slots follow through a delayed routine whose handle is kept so that a newer state can
 * cancel it. Sounds are separate: only Init and a tap play them.
 */
#include "game/objects/town/IOAnimatedTap.h"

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
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/RestPoint.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/util/Collider2DExtension.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Library::Extensions::Collider2DExtension;

void IOAnimatedTap::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, currentState);
  ENGINE_FIELD(v, openStateCollider);
  ENGINE_FIELD(v, States);
  ENGINE_FIELD(v, totalStates);
  ENGINE_FIELD(v, Slots);
  ENGINE_FIELD(v, closeDuration);
  ENGINE_FIELD(v, openDuration);
  ENGINE_FIELD(v, holdPosition);
  ENGINE_FIELD(v, placePosition);
  ENGINE_FIELD(v, tap1);
  ENGINE_FIELD(v, tap2);
}

// The order matters: the animator and the closed shape must be ready before UpdateState, which may
// overwrite the touch collider with the open shape, and the audio source before PlayTapSound.
void IOAnimatedTap::Init() {
  restPoint = Owner().GetComponent<Core::RestPoint>();
  if (Core::RestPoint* rest = restPoint.Get()) rest->restPoint.y = placePosition;
  IOSimple::Init();
  audioS = Owner().AddComponent<engine::AudioSource>();
  audioS->playOnEnable = false;
  if (!animator) animator = Owner().GetComponent<engine::Animator>();
  initCloseDoorTouchCollider();
  UpdateState();
  PlayTapSound();
}

void IOAnimatedTap::initCloseDoorTouchCollider() {
  closeStateCollider = Fablewick::DidivurAvuvo::IOAnimatedDoor::MakeClosedTouchShape(*this);
}

bool IOAnimatedTap::OnTap(engine::Vec2, int) {
  // Returning true still uses up the tap, though the state stays.
  if (IEntity* holder = Parent(); holder && holder->id == Core::ID::BASKET) return true;
  // May step past the last state; UpdateState wraps it, so with two states 1 becomes 2 and then 0.
  ++currentState;
  UpdateState();
  PlayTapSound();
  return true;
}

int IOAnimatedTap::StateCount() const {
  return totalStates > 0 ? totalStates : static_cast<int>(States.size());
}

void IOAnimatedTap::UpdateState() {
  if (const int count = StateCount(); count > 0) {
    currentState %= count;
    // The remainder of a negative number is negative in C++: with 3 states, -1 stays -1 and
    // becomes 2 here.
    if (currentState < 0) currentState += count;
  }
  // The switch the last state still had pending would undo this one.
  if (pendingSwitch_) StopRoutine(pendingSwitch_);
  pendingSwitch_ = {};
  engine::Collider2D* touch = TouchCollider();
  // Later states change neither the touch shape nor the slots; they only have visuals.
  if (currentState == 0 || currentState == 1) {
    const bool open = currentState == 1;
    engine::Collider2D* shape = open ? static_cast<engine::Collider2D*>(openStateCollider.Get()) : closeStateCollider.Get();
    // The shape is copied into the one touch collider instead of swapping colliders, so other code
    // keeps using the same component.
    if (touch && shape && shape != touch) Collider2DExtension::CopyFrom(*touch, *shape);
    // The routine captures open by value, so it applies the state it was started for.
    pendingSwitch_ = LateExec([this, open] { SwitchSlots(open); }, engine::WaitSeconds(open ? openDuration : closeDuration));
  }
  if (currentState <= 1) GetWorld().GetLog().Infof("{} is {}", Owner().Name(), currentState == 1 ? "open" : "closed");
  // State objects take precedence; the animator is driven only when the list is empty.
  if (!States.empty()) {
    for (size_t i = 0; i < States.size(); ++i)
      if (engine::SceneObject* state = States[i].Get()) state->SetActive(static_cast<int>(i) == currentState);
  } else if (engine::Animator* drive = animator.Get()) {
    drive->Play(fmt::format("anim{}", currentState));
  }
}

// The slot's own object wins over one found among its children.
IObject* IOAnimatedTap::SlotObject(engine::SceneObject& slot) {
  if (auto* own = slot.GetComponent<IObject>()) return own;
  return slot.GetComponentInChildren<IObject>(true);
}

void IOAnimatedTap::SwitchSlots(bool enabled) {
  // This routine is now running, so its handle is dropped first and a later UpdateState does not
  // try to stop it.
  pendingSwitch_ = {};
  for (const auto& entry : Slots) {
    engine::SceneObject* slot = entry.Get();
    if (!slot) continue;
    // The slot's collider and those of the objects in it are switched together, so neither the
    // compartment nor its contents stay touchable alone.
    if (auto* own = slot->GetComponent<engine::Collider2D>()) own->SetEnabled(enabled);
    std::vector<IObject*> kept;
    slot->GetComponentsInChildren<IObject>(kept, true);
    for (IObject* object : kept) object->ToggleAllColliders(enabled);
  }
}

void IOAnimatedTap::PlayTapSound() {
  const AudioObject* sound = currentState == 0 ? &tap1 : currentState == 1 ? &tap2 : nullptr;
  engine::AudioSource* source = audioS.Get();
  // A state without a sound, or with an empty key, returns before Stop, so a sound already playing
  // runs on.
  if (!sound || sound->Key.empty() || !source) return;
  source->Stop();
  // The old clip is cleared before the lookup, so an unknown key gives silence and not the
  // previous sound.
  source->clip.Reset();
  Core::Systems::SoundManager* player = SoundPlayer();
  engine::AudioClip* clip = player ? player->GetAudioClip(sound->Key) : nullptr;
  if (!clip) return;
  source->clip = clip;
  source->loop = sound->loop;
  source->volume = sound->volume;
  source->Play();
}

bool IOAnimatedTap::OnHandleInteractor(IEntity* entity) {
  if (entity) {
    // Set before the base handles the drop, so that the new rest height is already in place then.
    // A null entity leaves the height unchanged.
    if (Core::RestPoint* rest = restPoint.Get())
      rest->restPoint.y = entity->id == Core::ID::CHARACTER_HAND ? holdPosition : placePosition;
    if (entity->id == Core::ID::BASKET && currentState == 1) {
      // Closing this way plays no sound.
      currentState = 0;
      UpdateState();
    }
  }
  return IOSimple::OnHandleInteractor(entity);
}

nlohmann::ordered_json IOAnimatedTap::ToJSON(nlohmann::ordered_json node) {
  // Anything but an object, such as the null passed for slot objects, is replaced so that keys can
  // be added.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IOSimple::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  node["state"] = std::to_string(currentState);
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  for (const auto& entry : Slots) {
    IObject* object = entry ? SlotObject(*entry) : nullptr;
    if (!object) continue;
    nlohmann::ordered_json record = object->ToJSON(nullptr);
    if (record.is_object() && !record.empty()) children.push_back(std::move(record));
  }
  node["children"] = std::move(children);
  return node;
}

void IOAnimatedTap::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  if (!node.is_object()) return;
  if (node.contains("state")) {
    // The smallest int serves as the "not readable" mark, because 0 and negative numbers are
    // accepted as saved states.
    constexpr int unread = std::numeric_limits<int>::min();
    const int saved = engine::GetInt(node, "state", unread);
    if (saved == unread) {
      GetWorld().GetLog().Warningf("{}: saved state {} is no integer; it stays in state {}", Owner().Name(),
                                   node["state"].dump(), currentState);
    } else {
      // This only logs; UpdateState does the wrapping, so a saved 5 with 2 states becomes 1.
      if (const int count = StateCount(); count > 0 && (saved < 0 || saved >= count))
        GetWorld().GetLog().Warningf("{}: saved state {} is not one of its {} states; wrapped", Owner().Name(), saved,
                                     count);
      currentState = saved;
      UpdateState();
    }
  }
  const nlohmann::json* children = node.contains("children") && node["children"].is_array() ? &node["children"] : nullptr;
  for (size_t i = 0; i < Slots.size(); ++i) {
    engine::SceneObject* slot = Slots[i].Get();
    IObject* object = slot ? SlotObject(*slot) : nullptr;
    if (!object) continue;
    if (!children || i >= children->size()) {
      GetWorld().GetLog().Infof("{}: slot {} has no saved record; it keeps its own", Owner().Name(), i);
      continue;
    }
    GetWorld().GetLog().Infof("{}: slot {} reads its record", Owner().Name(), i);
    // The object gets its system before it reads its record.
    object->SetISystem(GetISystem());
    object->FromJSON((*children)[i]);
  }
}

ENGINE_REGISTER_TYPE(IOAnimatedTap, "IOAnimatedTap");
