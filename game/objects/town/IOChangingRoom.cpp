/*
 * Dresses a character through a coroutine that the floor's attach event starts. ApplyWearables
 * shuts the door, turns colliders off, waits, and calls ApplyAccessories once for each list that
 * has templates, before letting the character out. Each call swaps one wearable slot, with the
 * character itself deciding whether it takes the new item. The event token ties Init to OnDestroy,
 * which must unsubscribe while the floor still exists.
 */
#include "game/objects/town/IOChangingRoom.h"

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/WearableHandler.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IECounterStandingSurface.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOChangingRoom, "IOChangingRoom");

void IOChangingRoom::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, door);
  ENGINE_FIELD(v, surface);
  ENGINE_FIELD(v, eyeWear);
  ENGINE_FIELD(v, headWear);
  ENGINE_FIELD(v, bodyWear);
  ENGINE_FIELD(v, poofEffect);
  ENGINE_FIELD(v, waitForSec);
}

void IOChangingRoom::Init() {
  id = ID::CHANGING_ROOM;
  if (IECounterStandingSurface* floor = surface.Get())
    entered_ = floor->OnCharacterAttached.Add(this, [this](IObject* entrant) { OnCharacterEntered(entrant); });
  if (engine::ParticleSystem* poof = poofEffect.Get()) poof->Stop();
}

void IOChangingRoom::OnDestroy() {
  // Token 0 means no subscription was made, as in a room without a floor, and there is nothing to
  // remove.
  if (IECounterStandingSurface* floor = surface.Get(); floor && entered_) floor->OnCharacterAttached.Remove(entered_);
  IObject::OnDestroy();
}

void IOChangingRoom::OnCharacterEntered(IObject* entrant) { StartRoutine(ApplyWearables(entrant)); }

void IOChangingRoom::SetDoor(int state) {
  Fablewick::DidivurAvuvo::IOAnimatedDoor* shut = door.Get();
  if (!shut) return;
  shut->SetCurrentState(state);
  // The door's update is run by hand between setting the state and applying it, without waiting
  // for its next frame.
  shut->IUpdate();
  shut->UpdateState();
  shut->TapSound();
}

engine::Routine IOChangingRoom::ApplyWearables(engine::Ref<IObject> entrant) {
  SetDoor(0);
  auto* character = dynamic_cast<Character_2::CharacterBehaviour*>(entrant.Get());
  if (!character || character->id != ID::CHARACTER) co_return;
  // Character and door both lose their colliders for the whole change, at the default 0.5 s plus 1
  // s, so 1.5 s in all.
  character->ToggleAllColliders(false);
  if (auto* shut = door.Get()) shut->ToggleAllColliders(false);
  co_await engine::WaitSeconds(waitForSec);
  if (engine::ParticleSystem* poof = poofEffect.Get()) poof->Play();
  // The entrant may have gone during the wait; the plain character pointer taken before it is used
  // only behind this check.
  if (entrant) {
    Character_2::WearablesData& slots = character->wearablesData;
    if (!bodyWear.empty()) ApplyAccessories(bodyWear, *character, slots.bodyWearHandler);
    if (!headWear.empty()) ApplyAccessories(headWear, *character, slots.headWearHandler);
    if (!eyeWear.empty()) ApplyAccessories(eyeWear, *character, slots.eyeWearHandler);
  }
  co_await engine::WaitSeconds(1);
  if (auto* shut = door.Get()) shut->ToggleAllColliders(true);
  if (entrant) entrant->ToggleAllColliders(true);
  SetDoor(1);
}

void IOChangingRoom::ApplyAccessories(const std::vector<engine::Ref<IObject>>& templates,
                                      Character_2::CharacterBehaviour& character, Character_2::WearableHandler& slot) {
  // The list must not be empty, or no index would be valid; ApplyWearables checks that before
  // calling.
  const int index = GetWorld().Rand().Range(0, static_cast<int>(templates.size()));
  IObject* templ = templates[static_cast<size_t>(index)].Get();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!templ || !hub) return;
  engine::SceneObject* made = GetWorld().Instantiate(templ->Owner(), &hub->Owner(), Position(), engine::Quat::Identity());
  auto* item = made ? made->GetComponent<IObject>() : nullptr;
  if (!item) return;
  item->SetISystem();
  // Remembered before the hand-over, because accepting the new item can change slot.current and
  // the old item could no longer be found.
  const engine::Ref<IOSimple> before = slot.current;
  if (!character.OnHandleInteractee(item)) {
    GetWorld().GetLog().Warningf("{}: {} refused {}; it keeps what it wore", Owner().Name(), character.Owner().Name(),
                                 made->Name());
    GetWorld().Destroy(made);
    return;
  }
  // The old item is destroyed only if the slot now holds something else; if the slot still points
  // to it, it stays.
  if (IOSimple* old = before.Get(); old && old != slot.current.Get()) GetWorld().Destroy(&old->Owner());
}

}  // namespace Core::Entities
