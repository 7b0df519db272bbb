/*
 * Brings a four-legged pet to life: where it may be dropped, how it poses there, what it wears and
 * what it does with an object handed to it. Init prepares the rig, then the slots, the look and
 * the parts, and applies saved parts last. A drop on a place picks an animator trigger and, for
 * seats and beds, a pose state that outlives the animation. A drop on the cat goes by entity id to
 * a worn-item slot or starts a routine, and removing the child frees that slot again. The random
 * idle and the object animation are separate routines, held in handles so that they can be
 * stopped.
 */
#include "game/characters/Cat_Character.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Cat_Part.h"
#include "game/characters/EyeWear.h"
#include "game/characters/HeadWear.h"
#include "game/characters/PetCharacterState.h"
#include "game/characters/Scarf.h"
#include "game/characters/TailRibbon.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/bases/locations/IETable.h"
#include "game/core/entities/IETableTop.h"
#include "game/core/entities/RestPoint.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/StateManager.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"

namespace _Brindlewood::Scripts {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using ID = Core::ID;

ENGINE_REGISTER_TYPE(Cat_Character, "Cat_Character");
ENGINE_REGISTER_TYPE(CatBehaviour, "CatBehaviour");

// The base call goes straight to PaletteObject, and VisitRigFields adds the rig's fields.
// sortingGroup and headwearExtrasParent are inherited members, yet are visited here by name.
void Cat_Character::VisitFields(engine::FieldVisitor& v) {
  PaletteObject::VisitFields(v);
  VisitRigFields(v);
  ENGINE_FIELD(v, catWearablesData);
  ENGINE_FIELD(v, skinData);
  ENGINE_FIELD(v, parts);
  ENGINE_FIELD(v, sortingGroup);
  ENGINE_FIELD(v, headwearExtrasParent);
}

// --- Life ------------------------------------------------------------------------------------------

void Cat_Character::Init() {
  id = ID::FOUR_LEGGED;
  InPalleteScaleFactor = 1;
  // Empty references go first, so that a list holding nothing but unresolved parts counts as empty
  // and falls through to the search below. The search passes true and adds what it finds on the
  // cat and its children.
  std::erase_if(parts, [](const engine::Ref<Cat_Part>& part) { return !part; });
  if (parts.empty())
    for (Cat_Part* part : Owner().GetComponentsInChildren<Cat_Part>(true)) parts.emplace_back(part);
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                  ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                  ID::FOUR_LEGGED_BACKSEAT, ID::MOUSE, ID::SHOWERSTAND, ID::COUCH, ID::GROUNDSURFACE,
                                  ID::PETCHAIR, ID::FOOD_BOWL, ID::PORTAL, ID::VERTICAL_BED, ID::SEESAW, ID::STAND,
                                  ID::BALLPIT, ID::SWIMMINGPOOL});
  InitRig();
  // The handlers get the cat itself as owner, before any part or saved record is applied to it.
  catWearablesData.UpdateHandlers(this);
  skinData.Init(this);
  ReInitializeParts();
  // Must stay last: the saved parts are applied to the list completed above, after those parts
  // were re-initialised. The name "Cat" is the same one FromJSON reads the record with.
  ApplySavedParts("Cat");
}

void Cat_Character::ReInitializeParts() {
  for (auto& part : parts)
    if (Cat_Part* p = part.Get()) p->ReInitialize(this);
}

// The pointers are plain and not owned; a part that has gone since Init is left out, so the result
// may be shorter than the list.
std::vector<IEntity*> Cat_Character::PartEntities() const {
  std::vector<IEntity*> entities;
  for (const auto& part : parts)
    if (Cat_Part* p = part.Get()) entities.push_back(p);
  return entities;
}

void Cat_Character::IUpdate() {
  PaletteObject::IUpdate();
  UnderwaterTilt();
}

// --- Drop protocol and dragging ------------------------------------------------------------------------

void Cat_Character::Trigger(const char* name) {
  // Without an animator this does nothing, so a cat lacking one still goes through its pose states
  // and slots.
  if (animator) animator->SetTrigger(name);
}

void Cat_Character::OnSelected() {
  PaletteObject::OnSelected();
  // Out of its seat or bed the cat's pose is "Stand" again, so that it is saved standing.
  if (PetCharacterState* state = CurrentState(); state && state->Name() != PetCharacterState::STAND)
    ChangeStateTo(PetCharacterState::STAND);
  Trigger("Hold");
  StopRandomIdle();
  // Lifted out of a bed, the cat no longer lies in it: it would refuse food for as long as that bed stood.
  SetCurrentBed(nullptr);
  GetWorld().GetLog().Info("customizedGuid : " + customizedGuid);
  // Runs before the list is built below, so the log shows the order with this cat already moved.
  PutFirstAmongRecent();
  std::string list = "--------- Final -------------charlist   ";
  for (const std::string& guid : Core::Systems::InteractiveSystem::RecentCharacters()) list += "  " + guid;
  GetWorld().GetLog().Info(list);
}

void Cat_Character::OnReleased() {
  PaletteObject::OnReleased();
  Trigger("Stand");
}

// The base class decides first: a missing place or its refusal ends here with no trigger played.
// Once it accepts, the answer is true for any id, including those the switch has no case for.
bool Cat_Character::OnHandleInteractor(IEntity* place) {
  if (!place || !PaletteObject::OnHandleInteractor(place)) return false;
  // A place that names its own pet animation plays that at the end. On counters and seats it
  // replaces "Sit", and on seats it also leaves the pose state unchanged.
  const bool withPetAnimations = !place->petCharacterAnimNameOnHandling.empty();
  switch (place->id) {
    case 0:
      Trigger("Stand");
      break;
    case ID::GROUND:
    case ID::WALL:
      // Tables can carry the ground or wall id, so the type has to tell them apart: the cat sits
      // on a table but idles on plain ground.
      if (dynamic_cast<Core::Entities::IETableTop*>(place) || dynamic_cast<Fablewick::DidivurAvuvo::IETable*>(place)) {
        Trigger("Sit");
        StopRandomIdle();
      } else {
        Trigger("Idle");
        // The old idle is stopped before the new handle overwrites it; otherwise two idles could
        // run with just one of them reachable.
        StopRandomIdle();
        randomIdleRoutine = StartRoutine(RandomAnim());
      }
      break;
    case ID::CHARACTER_PALETTE:
    case ID::GROUNDSURFACE:
    case ID::FOOD_BOWL:
    case ID::SHOWERSTAND:
    case ID::PORTAL:
      // Here "Sit" is just the animator trigger. The pose state stays as it was, unlike on a seat.
      Trigger("Sit");
      StopRandomIdle();
      break;
    case ID::COUNTER_SURFACE:
      if (!withPetAnimations) Trigger("Sit");
      StopRandomIdle();
      break;
    // A seat (the couch is one) puts the cat in its "Sit" pose, which saves the seat so that the
    // cat sits there again when the room comes back.
    case ID::CHAIR:
    case ID::PETCHAIR:
    case ID::COUCH:
      if (!withPetAnimations) {
        Trigger("Sit");
        ChangeStateTo(PetCharacterState::SIT);
      }
      StopRandomIdle();
      break;
    // The "Sleep" pose saves the bed, so that the cat lies in it again when the room comes back.
    case ID::BED:
      Trigger("Sleep");
      // A place with the bed id that is not an IEBed gives null here, the same value OnSelected
      // sets when the cat is lifted out.
      SetCurrentBed(dynamic_cast<Core::Entities::IEBed*>(place));
      ChangeStateTo(PetCharacterState::SLEEP);
      StopRandomIdle();
      break;
    default:
      break;
  }
  // Runs for ids without a case too, so a place needs no entry in the switch to have its own pet
  // animation.
  PlayPlaceAnimation(place->petCharacterAnimNameOnHandling, place->characterAnimDurationOnHandlingCharacter);
  return true;
}

bool Cat_Character::OnHandleInteractee(IObject* interactee) {
  if (!interactee || !PaletteObject::OnHandleInteractee(interactee)) return false;
  return RouteToSlot(interactee);
}

// The answer tells whether the object was taken; for worn items the slot itself decides. A new
// slot needs its id here and in ReleaseSlot, or the item could be put on without being freed.
bool Cat_Character::RouteToSlot(IObject* interactee) {
  Cat_WearableData& slots = catWearablesData;
  switch (interactee->id) {
    case ID::SIMPLE:
      // Counts as taken even when the object has no pet animation and nothing starts.
      OnObjectPlacedOnHand(interactee);
      return true;
    case ID::HEAD_WEAR: return slots.headWearHandler.Apply(interactee);
    case ID::EYE_WEAR: return slots.eyeWearHandler.Apply(interactee);
    case ID::TAILRIBBON: return slots.tailRibbonHandler.Apply(interactee);
    case ID::SCARF: return slots.scarfHandler.Apply(interactee);
    case ID::MASKWEAR: return slots.maskWearHandler.Apply(interactee);
    case ID::IVDrip:
      interactee->SetParent(this, nullptr);
      // Raised to 10 while it hangs on the cat; ReleaseSlot sets it to 0 rather than to the order
      // it had before.
      if (auto* renderer = interactee->GetComponent<engine::SpriteRenderer>()) renderer->SetSortingOrder(10);
      return true;
    default: return false;
  }
}

void Cat_Character::OnChildRemoved(IEntity* child) {
  PaletteObject::OnChildRemoved(child);
  ReleaseSlot(child);
}

// Children that are not objects are ignored, and so are objects whose id has no case, such as a
// simple object the cat has held.
void Cat_Character::ReleaseSlot(IEntity* child) {
  auto* item = dynamic_cast<IObject*>(child);
  if (!item) return;
  Cat_WearableData& slots = catWearablesData;
  switch (item->id) {
    case ID::IVDrip:
      if (auto* renderer = item->GetComponent<engine::SpriteRenderer>()) renderer->SetSortingOrder(0);
      return;
    case ID::EYE_WEAR: return slots.eyeWearHandler.OnRemoveExternally(item);
    case ID::HEAD_WEAR: return slots.headWearHandler.OnRemoveExternally(item);
    // A scarf, a ribbon or a mask dragged off must leave its slot too, or the next visit would
    // dress the cat in it again while it also lies in the room.
    case ID::SCARF: return slots.scarfHandler.OnRemoveExternally(item);
    case ID::TAILRIBBON: return slots.tailRibbonHandler.OnRemoveExternally(item);
    case ID::MASKWEAR: return slots.maskWearHandler.OnRemoveExternally(item);
    default: return;
  }
}

bool Cat_Character::OnObstructInteractee(IObject* interactee) {
  if (!interactee) return false;
  const bool worn = dynamic_cast<Core::Entities::Character_2::Wearable::HeadWear*>(interactee) ||
                    dynamic_cast<Core::Entities::Character_2::Wearable::EyeWear*>(interactee);
  // A cat that has a parent lets just hats and glasses past this point: on a chair, a scarf is
  // answered with false, while a hat goes on to the checks below.
  if (Parent() && !worn) return false;
  if (isInsideWater || !PaletteObject::OnObstructInteractee(interactee)) return false;
  if (interactee->id == ID::CHARACTER || interactee->id == ID::FOUR_LEGGED) return false;
  return DropBelowFeet(interactee);
}

// --- Palette -------------------------------------------------------------------------------------------

void Cat_Character::PlaceInsidePalette() {
  if (auto* palette = Core::Systems::Palette::CharacterPalette::Current())
    if (auto* content = palette->content.Get()) content->OnCharacterDropped(this);
}

// --- States ----------------------------------------------------------------------------------------------

Core::StateManagement::IState* Cat_Character::AddStateComponent(engine::SceneObject& object) {
  return object.AddComponent<PetCharacterState>();
}

// Null when there is no state machine, no current state, or a state of another type, so callers
// must test the result.
PetCharacterState* Cat_Character::CurrentState() const {
  const Core::StateManagement::StateManager* machine = stateManager.Get();
  return machine ? dynamic_cast<PetCharacterState*>(machine->currentState.Get()) : nullptr;
}

// --- JSON --------------------------------------------------------------------------------------------------

nlohmann::ordered_json Cat_Character::ToJSON(nlohmann::ordered_json node) {
  node = RecordHead(std::move(node));
  node["wearables"] = catWearablesData.ToJSON();
  return node;
}

void Cat_Character::FromJSON(const nlohmann::json& node) { ReadRecord(node, "Cat"); }

void Cat_Character::ReadLook(const nlohmann::json& wearables, const nlohmann::json& skin) {
  catWearablesData.FromJSON(wearables, this);
  skinData.FromJSON(skin);
}

void Cat_Character::SetCustomizableData(const std::string& guid, const nlohmann::json& data) {
  ApplyCustomizableData(guid, data);
}

// --- Worn items and look -------------------------------------------------------------------------------------

void Cat_Character::ApplyScarf(::Scarf* scarf) { catWearablesData.scarfHandler.ApplyScarf(scarf); }

void Cat_Character::ApplyTailRibbon(::TailRibbon* ribbon) { catWearablesData.tailRibbonHandler.ApplyTailRibbon(ribbon); }

// --- Animations ------------------------------------------------------------------------------------------------

void Cat_Character::SetTriggerForRandomIdleAnim() { placeAnimationRoutine = StartRoutine(PlayCharacterAnimation("", 0)); }

// A newly given object stops the running animation first, so one such routine runs at a time and
// the handle belongs to the latest object.
void Cat_Character::OnObjectPlacedOnHand(IObject* object) {
  if (!object || object->PetCharacterAnimName.empty()) return;
  if (objectAnimationRoutine) StopRoutine(objectAnimationRoutine);
  objectAnimationRoutine = StartRoutine(PlayCharacterAnimation(engine::Ref<IObject>(object)));
}

// The reference is held by value because the routine outlives the call, and the object may be
// destroyed during either wait; it is tested again after both. The handle is cleared at each exit,
// so a finished routine is not stopped later.
engine::Routine Cat_Character::PlayCharacterAnimation(engine::Ref<IObject> object) {
  if (object->disableOnPetInteraction) {
    object->Owner().SetActive(false);
    // A hidden object needs a time to come back: with -1 the routine would end below and leave it
    // inactive. The 5 seconds are written into the object itself, so they also hold the next time
    // it is given.
    if (object->characterAnimDurationOnHandleByCharacter < 0) object->characterAnimDurationOnHandleByCharacter = 5;
  }
  if (animator) animator->Play(object->PetCharacterAnimName);
  StopRandomIdle();
  const float duration = object->characterAnimDurationOnHandleByCharacter;
  // A negative time means no putting down: the animation plays and the object stays where it is.
  // With 2, the cat sits again after 2 seconds and lets go 0.6 seconds later.
  if (duration < 0) {
    objectAnimationRoutine = {};
    co_return;
  }
  co_await engine::WaitSeconds(duration);
  if (!object) {
    objectAnimationRoutine = {};
    co_return;
  }
  if (animator) animator->Play("cat_4leg_sitting");
  object->Owner().SetActive(true);
  object->SetParent(this, nullptr);
  engine::Vec3 target{0, 0, 0};
  // The cat's own rest point is the target, with z kept at 0; without one it stays the origin.
  if (const auto* rest = GetComponent<Core::RestPoint>()) target = {rest->restPoint.x, rest->restPoint.y, 0};
  object->MoveTo(target, nullptr, true);
  co_await engine::WaitSeconds(PutDownSeconds);
  // The parent is read after the wait, so the object joins whatever holds the cat by then, which
  // may be nothing.
  if (object) object->SetParent(Parent(), nullptr);
  objectAnimationRoutine = {};
}

// --- The simpler palette cat -------------------------------------------------------------------------------------

void CatBehaviour::Init() {
  PaletteObject::Init();
  // Follows the base Init, so that the places listed here are set last. They are the first eleven
  // of Cat_Character's list, without couches, pet chairs, food bowls and the rest.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                  ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                  ID::FOUR_LEGGED_BACKSEAT});
}

// Simpler than the full cat's check: being in water or having a parent makes no difference here,
// and of the characters just those with the CHARACTER id are turned away.
bool CatBehaviour::OnObstructInteractee(IObject* interactee) {
  if (!PaletteObject::OnObstructInteractee(interactee) || !interactee) return false;
  if (interactee->id == ID::CHARACTER) return false;
  return DropBelowFeet(interactee);
}

}  // namespace _Brindlewood::Scripts
