/*
 * Runs a two-legged character through play: it sets up the rig, look and worn-item slots, reacts
 * to being picked up, hovered and dropped, and records itself as JSON. Init fills the state the
 * rest relies on, namely the parts list, the accessory holders and the handlers. Drops run in two
 * directions: OnHandleInteractor turns a place into a pose, while OnHandleInteractee sends an
 * object to a slot. ReleaseSlot undoes that routing when a worn item leaves, so the two must agree
 * on which entity id belongs to which slot. The fades are routines that span many frames and
 * therefore hold weak references to what they touch.
 */
#include "game/characters/CharacterBehaviour.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Random.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteSkin.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/town/IEMiniGate.h"
#include "game/bases/town/IOCharacterSensor.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/CharacterPart.h"
#include "game/characters/CharacterState.h"
#include "game/characters/FaceTattooHandler.h"
#include "game/characters/CharacterStateSleep.h"
#include "game/characters/CharacterWeirdBehaviour.h"
#include "game/bases/locations/IETable.h"
#include "game/characters/IEBodyAccessoryHandler.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/interaction/StateManager.h"
#include "game/core/storage/CustomAssetManager.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"

namespace Core::Entities::Character_2 {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using ID = Core::ID;

ENGINE_REGISTER_TYPE(CharacterBehaviour, "CharacterBehaviour");

namespace {

bool IsOneOf(int id, std::initializer_list<int> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

// Eight upper-case hexadecimal digits, red, green, blue, alpha.
std::string HexRGBA(engine::Color c) {
  // Clamping first keeps each channel within two digits, and rounding goes to the nearest step:
  // 0.5 gives 127.5, which becomes 128 and prints as 80.
  auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

// RouteToSlot, ReleaseSlot and OnObstructInteractee all test against these two lists. A new head
// or eye kind added here is thus worn, released and dropped at the feet alike.
constexpr std::initializer_list<int> kHeadWearIds = {ID::HEAD_WEAR, ID::HEAD_WEAR_SPECIAL, ID::HELMET};
constexpr std::initializer_list<int> kEyeWearIds = {ID::EYE_WEAR, ID::ANIMATED_EYEWEAR, ID::LENS_EYEWEAR};

}  // namespace

void CharacterBehaviour::VisitFields(engine::FieldVisitor& v) {
  // The base and rig fields come before the character's own. Run-time members such as sensor,
  // _accessoryHandlers and customizedData are left out because Init or play fills them.
  PaletteObject::VisitFields(v);
  VisitRigFields(v);
  ENGINE_FIELD(v, wearablesData);
  ENGINE_FIELD(v, skinData);
  ENGINE_FIELD(v, parts);
  ENGINE_FIELD(v, isEditMode);
  ENGINE_FIELD(v, faceTattooHandler);
  ENGINE_FIELD(v, leftLeg);
  ENGINE_FIELD(v, rightLeg);
  ENGINE_FIELD(v, leftHand);
  ENGINE_FIELD(v, rightHand);
  ENGINE_FIELD(v, weirdBehaviour);
  ENGINE_FIELD(v, headwearExtrasParent);
}

// --- Life ------------------------------------------------------------------------------------------

void CharacterBehaviour::Init() {
  // A component wired in the content wins; the lookup on the character's own object is only a
  // fallback, and having neither is allowed.
  if (!weirdBehaviour) weirdBehaviour = GetComponent<CharacterWeirdBehaviour>();
  if (CharacterWeirdBehaviour* effects = weirdBehaviour.Get()) effects->Init(this);
  id = ID::CHARACTER;
  InPalleteScaleFactor = PaletteScale;
  // Dead references go first, so that a list holding nothing but dead entries counts as empty and
  // the search through the children below still happens.
  std::erase_if(parts, [](const engine::Ref<CharacterPart>& part) { return !part; });
  // The character itself may still be parked inactive: its parts are the ones switched on in the rig.
  if (parts.empty())
    for (CharacterPart* part : Owner().GetComponentsInChildren<CharacterPart>(true))
      if (part->Owner().ActiveSelf()) parts.emplace_back(part);
  // Emptied before it is filled, so a second Init does not offer a drop to the same holder twice.
  _accessoryHandlers.clear();
  for (IEBodyAccessoryHandler* holder : Owner().GetComponentsInChildren<IEBodyAccessoryHandler>())
    _accessoryHandlers.emplace_back(holder);
  // The accepted places are rebuilt from nothing, which replaces whatever the filter held before
  // Init.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                  ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                  ID::FOUR_LEGGED_BACKSEAT, ID::SHOWERSTAND, ID::CHARACTER_SPAWNER, ID::GAP,
                                  ID::TRASH, ID::BULB, ID::SWIMMINGPOOL, ID::GROUNDSURFACE, ID::TENNIS_COURT,
                                  ID::MINI_GATE, ID::PATH_FOLLOWER, ID::TOILET, ID::PORTAL, ID::VERTICAL_BED,
                                  ID::SEESAW, ID::STAND, ID::BALLPIT});
  InitRig();
  if (animator) animator->SetFloat("offset", GetWorld().Rand().Range(0.0f, 1.0f));
  // The order from here on matters at its end: ReInitializeParts hands each part its owner before
  // ApplySavedParts puts the saved part data on them.
  wearablesData.UpdateHandlers(this);
  skinData.Init(this);
  ReInitializeParts();
  ApplySavedParts("Character");
}

void CharacterBehaviour::ReInitializeParts() {
  // References are checked on each pass because a part can be destroyed after Init has pruned the
  // list.
  for (auto& part : parts)
    if (CharacterPart* p = part.Get()) p->ReInitialize(this);
}

// Dead parts are skipped, so an index into the result need not match the index in parts.
std::vector<IEntity*> CharacterBehaviour::PartEntities() const {
  std::vector<IEntity*> entities;
  for (const auto& part : parts)
    if (CharacterPart* p = part.Get()) entities.push_back(p);
  return entities;
}

void CharacterBehaviour::IUpdate() {
  PaletteObject::IUpdate();
  for (auto& part : parts)
    if (CharacterPart* p = part.Get()) p->IEUpdate();
  UnderwaterTilt();
}

void CharacterBehaviour::OnLateFrame() { skinData.mouthHandler.UpdateMouth(); }

void CharacterBehaviour::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
  // Applies only when the character is being left without a parent and has no hub yet. The hub is
  // joined before the base call below, so the base reparenting already runs with one. The search
  // includes inactive objects and also finds the hand itself, which is passed over since only what
  // it holds is wanted here.
  if (!newParent && !GetISystem()) {
    IEntity::SetISystem();
    for (auto& part : parts)
      if (auto* hand = dynamic_cast<CharacterHand*>(part.Get()))
        for (IEntity* held : hand->Owner().GetComponentsInChildren<IEntity>(true))
          if (held != hand) held->SetISystem();
  }
  PaletteObject::SetParent(newParent, parentTransform);
}

// --- Drop protocol and dragging ------------------------------------------------------------------------

void CharacterBehaviour::OnSelected() {
  PaletteObject::OnSelected();
  if (animator) animator->Play("Idle");
  // The state is changed only when the character is not already standing, or has no state at all,
  // so picking up a standing character does not set "Stand" a second time.
  if (CharacterState* state = CurrentState(); !state || state->Name() != CharacterState::STAND)
    ChangeStateTo(CharacterState::STAND);
  // Lifted out of a bed, the character no longer lies in it.
  SetCurrentBed(nullptr);
  StopRandomIdle();
  PutFirstAmongRecent();
}

bool CharacterBehaviour::OnHandleInteractor(IEntity* place) {
  // The base class decides whether the place takes the character. A refusal leaves before any
  // pose, bed or animation is touched.
  if (!place || !PaletteObject::OnHandleInteractor(place)) return false;
  switch (place->id) {
    case ID::WALL:
      // The monster house's table is a wall one sits on.
      if (dynamic_cast<Fablewick::DidivurAvuvo::IETable*>(place)) {
        if (animator) animator->SetTrigger("Sit");
        StopRandomIdle();
        break;
      }
      // The old idle routine is stopped before its handle is overwritten; otherwise it would keep
      // running with nothing left to stop it by.
      if (animator) animator->SetTrigger("Idle");
      StopRandomIdle();
      randomIdleRoutine = StartRoutine(RandomAnim());
      break;
    case ID::CHAIR:
      // A chair that names its own character animation does not get the sit pose;
      // PlayPlaceAnimation after the switch handles that name instead.
      if (place->characterAnimNameOnHandlingCharacter.empty()) ChangeStateTo(CharacterState::SIT);
      break;
    case ID::BED:
      // The bed is set before the pose changes, so it is already known when the sleep state is
      // entered. A place with the bed id that is not an IEBed sets no bed, yet the character still
      // goes to sleep.
      SetCurrentBed(dynamic_cast<Core::Entities::IEBed*>(place));
      ChangeStateTo(CharacterState::SLEEP);
      break;
    case ID::SLIDE:
      SitOnSlide(place);
      break;
    case ID::TRAMPOLINE:
      ChangeStateTo(CharacterState::TRAMPOLINE);
      break;
    case ID::FOUR_LEGGED_BACKSEAT:
      // The current state is reset and the animator put back on "Idle" before the seat pose is
      // asked for, so the sit starts from the idle animation whatever the character was doing.
      if (CharacterState* state = CurrentState()) state->OnReset();
      if (animator) animator->Play("Idle");
      ChangeStateTo(CharacterState::SIT);
      break;
    default:
      break;
  }
  // Reached for each accepted place, including kinds without a case above, so a place can animate
  // the character through its content fields alone.
  PlayPlaceAnimation(place->characterAnimNameOnHandlingCharacter, place->characterAnimDurationOnHandlingCharacter);
  return true;
}

void CharacterBehaviour::SitOnSlide(IEntity* slide) {
  if (slide->SitsCharacterOnHandle()) ChangeStateTo(CharacterState::SIT);
}

bool CharacterBehaviour::OnHoverEnter(IEntity* partner) {
  // A place handled here keeps the base reaction from running, whereas OnHoverExit below runs the
  // base part in either case.
  if (EnterHoverPlace(partner)) return true;
  return PaletteObject::OnHoverEnter(partner);
}

bool CharacterBehaviour::OnHover(IEntity* partner) {
  if (partner && partner->id == ID::BULB) return true;
  return PaletteObject::OnHover(partner);
}

void CharacterBehaviour::OnHoverExit(IEntity* partner) {
  if (partner) ExitHoverPlace(partner);
  PaletteObject::OnHoverExit(partner);
}

// The tests run in the order sensor, gate, shrinking zone, and the first match wins.
// ExitHoverPlace repeats that order, so a partner that fits two kinds has the same reaction undone
// that was started.
bool CharacterBehaviour::EnterHoverPlace(IEntity* partner) {
  if (!partner) return false;
  if (partner->id == ID::BULB) {
    // Kept so that ExitHoverPlace can darken the pad without casting again. The answer is true
    // even when the partner has the id but is not a sensor object.
    sensor = dynamic_cast<Core::Entities::IOCharacterSensor*>(partner);
    if (Core::Entities::IOCharacterSensor* pad = sensor.Get()) pad->Light(true);
    return true;
  }
  if (auto* gate = dynamic_cast<Core::Entities::IEMiniGate*>(partner)) {
    gate->Swing(true);
    return true;
  }
  if (partner->ShrinksHoveringCharacter()) {
    // The scale arguments are absolute, not relative to the current size: entering sets 0.4 and
    // leaving sets 1, so entering twice does not shrink the character to 0.16.
    if (CharacterWeirdBehaviour* effects = weirdBehaviour.Get()) effects->ScaleEntireCharacter(0.4f, 0.4f, 0);
    return true;
  }
  return false;
}

void CharacterBehaviour::ExitHoverPlace(IEntity* partner) {
  if (partner->id == ID::BULB) {
    if (Core::Entities::IOCharacterSensor* pad = sensor.Get()) pad->Light(false);
  } else if (auto* gate = dynamic_cast<Core::Entities::IEMiniGate*>(partner)) {
    gate->Swing(false);
  } else if (partner->ShrinksHoveringCharacter()) {
    if (CharacterWeirdBehaviour* effects = weirdBehaviour.Get()) effects->ScaleEntireCharacter(1, 1, 0);
  }
}

bool CharacterBehaviour::OnHandleInteractee(IObject* interactee) {
  // The base class may refuse the object, and then neither the holders nor the slots see it.
  if (!interactee || !PaletteObject::OnHandleInteractee(interactee)) return false;
  // A holder that takes the object keeps it: the character answers that it was taken, or the
  // scene's ground would take the accessory off the holder again.
  for (const auto& holder : _accessoryHandlers)
    if (IEBodyAccessoryHandler* taker = holder.Get(); taker && taker->OnHandleInteractee(interactee)) return true;
  return RouteToSlot(interactee);
}

// The result is the slot's own answer, or false when the id has no slot, which tells the caller
// that the object was not taken.
bool CharacterBehaviour::RouteToSlot(IObject* interactee) {
  const int kind = interactee->id;
  WearablesData& slots = wearablesData;
  if (IsOneOf(kind, kHeadWearIds)) return slots.headWearHandler.Apply(interactee);
  if (IsOneOf(kind, kEyeWearIds)) {
    // The goggles' colour effect is a routine started on the character, and ReleaseSlot calls
    // Destroy3DGoggleEffect under the same conditions. Change both tests together, or an effect
    // could outlast the wearing.
    if (auto* glasses = dynamic_cast<Wearable::EyeWear*>(interactee); glasses && kind == ID::EYE_WEAR && glasses->is3Dgoggle)
      StartRoutine(glasses->RGBEffect3DGoggle(glasses->AlphaSprite.Get()));
    return slots.eyeWearHandler.Apply(interactee);
  }
  switch (kind) {
    case ID::BODY_WEAR: return slots.bodyWearHandler.Apply(interactee);
    case ID::SCARF: return slots.neckWearHandler.Apply(interactee);
    case ID::MASKWEAR:
    case ID::OXYGENMASK: return slots.maskWearHandler.Apply(interactee);
    case ID::SALINEBAND: return slots.salineBandHandler.Apply(interactee);
    case ID::FLOATINGTUBE: return slots.waistWearHandler.Apply(interactee);
    case ID::FOOT_WEAR: return slots.footWearHandler.Apply(interactee);
    case ID::PLASTER: {
      auto* plaster = dynamic_cast<Wearable::IOPlasterBandage*>(interactee);
      // The plaster itself picks among the mouth and hand slots. An object with the plaster id but
      // another type, or a plaster for which no slot is found, is refused.
      PlasterHandler* slot = plaster ? slots.PlasterSlotFor(*plaster) : nullptr;
      return slot && slot->Apply(interactee);
    }
    case ID::BANDAID: {
      std::vector<BandAidWearHandler>& bandAids = slots.bandAidWearHandlers;
      // Without this exit the random pick below would index into an empty list.
      if (bandAids.empty()) return false;
      // The first free slot is preferred. With two slots and the first one taken, the second is
      // used; with both taken, one of them is drawn at random and asked to take the new band-aid.
      auto empty = std::find_if(bandAids.begin(), bandAids.end(), [](const BandAidWearHandler& s) { return !s.current; });
      BandAidWearHandler& slot =
          empty != bandAids.end() ? *empty : bandAids[GetWorld().Rand().Range(0, static_cast<int>(bandAids.size()))];
      return slot.Apply(interactee);
    }
    default: return false;  // neck wear 5007 is never routed
  }
}

void CharacterBehaviour::OnChildRemoved(IEntity* child) {
  // The base class finishes its own bookkeeping for the removed child before the slot is told.
  PaletteObject::OnChildRemoved(child);
  ReleaseSlot(child);
}

void CharacterBehaviour::ReleaseSlot(IEntity* child) {
  auto* item = dynamic_cast<IObject*>(child);
  // Children that are not objects, such as parts, have no slot to free.
  if (!item) return;
  WearablesData& slots = wearablesData;
  const int kind = item->id;
  if (IsOneOf(kind, kHeadWearIds)) return slots.headWearHandler.OnRemoveExternally(item);
  if (IsOneOf(kind, kEyeWearIds)) {
    if (auto* glasses = dynamic_cast<Wearable::EyeWear*>(item); glasses && kind == ID::EYE_WEAR && glasses->is3Dgoggle)
      glasses->Destroy3DGoggleEffect();
    return slots.eyeWearHandler.OnRemoveExternally(item);
  }
  switch (kind) {
    case ID::MASKWEAR:
    case ID::OXYGENMASK: return slots.maskWearHandler.OnRemoveExternally(item);
    // A scarf is worn at an anchor and can be dragged off: its slot must let go of it, or the next
    // visit would dress the character in it again while it also lies in the room.
    case ID::SCARF:
    // A drop never routes neck wear, but it shares the scarf's slot, so it is released there too.
    case ID::NECKWEAR: return slots.neckWearHandler.OnRemoveExternally(item);
    case ID::SALINEBAND: return slots.salineBandHandler.OnRemoveExternally(item);
    case ID::FLOATINGTUBE: return slots.waistWearHandler.OnRemoveExternally(item);
    // The slot that holds the plaster lets go of it: a plaster put on by a restore was never
    // hovered, so its flags name no place.
    case ID::PLASTER:
      // The slots are searched by what they hold, not by what the plaster says about itself. The
      // cast to IObject brings both pointers to the same base type, so that they compare as the
      // same object.
      for (PlasterHandler* slot : {&slots.mouthPlaster, &slots.leftHandPlaster, &slots.rightHandPlaster})
        if (static_cast<IObject*>(slot->current.Get()) == item) return slot->OnRemoveExternally(item);
      // Used only when none of the three slots holds the plaster; then its own flags choose the
      // slot to inform.
      if (auto* plaster = dynamic_cast<Wearable::IOPlasterBandage*>(item))
        if (PlasterHandler* slot = slots.PlasterSlotFor(*plaster)) slot->OnRemoveExternally(item);
      return;
    case ID::BANDAID:
      // Only the slot that holds this very band-aid is told, so the others keep theirs.
      for (BandAidWearHandler& slot : slots.bandAidWearHandlers)
        if (static_cast<IObject*>(slot.current.Get()) == item) slot.OnRemoveExternally(item);
      return;
    default: return;  // clothes and shoes are hidden under the character: they never leave it by a drag
  }
}

bool CharacterBehaviour::OnObstructInteractee(IObject* interactee) {
  if (!interactee) return false;
  // Despite the name, this looks at the kind of the object, not at whether the character is
  // wearing it.
  const bool worn = IsOneOf(interactee->id, kHeadWearIds) || IsOneOf(interactee->id, kEyeWearIds);
  // A character with a parent, for example one sitting on something, lets only head and eye wear
  // pass. The checks below still apply to those: a hat released over a seated character drops at
  // its feet, but not under water or in the palette.
  if (Parent() && !worn) return false;
  if (isInsideWater || inPalette) return false;
  if (interactee->id == ID::CHARACTER || interactee->id == ID::FOUR_LEGGED) return false;
  return DropBelowFeet(interactee);
}

// --- Palette -------------------------------------------------------------------------------------------

void CharacterBehaviour::PlaceInsidePalette() {
  // The hands' release routines are started before the palette receives the character. They run on
  // the hand, not on the character.
  for (auto& part : parts)
    if (auto* hand = dynamic_cast<CharacterHand*>(part.Get())) hand->StartRoutine(hand->RemoveItemFromHand());
  // Without a current palette or its content nothing more happens, though the hands have already
  // been told to let go.
  if (auto* palette = Core::Systems::Palette::CharacterPalette::Current())
    if (auto* content = palette->content.Get()) content->OnCharacterDropped(this);
}

// --- States ----------------------------------------------------------------------------------------------

Core::StateManagement::IState* CharacterBehaviour::AddStateComponent(engine::SceneObject& object) {
  // The scene object's name is the state's name. Sleeping is the one pose with a component of its
  // own; the others share CharacterState and differ by name.
  if (object.Name() == CharacterState::SLEEP) return object.AddComponent<CharacterStateSleep>();
  return object.AddComponent<CharacterState>();
}

void CharacterBehaviour::ChangeStateTo(const std::string& name) {
  Core::StateManagement::StateManager* machine = stateManager.Get();
  if (!machine) return;
  // A name the character does not have would leave it without any pose.
  if (std::find(states.begin(), states.end(), name) == states.end()) {
    GetWorld().GetLog().Warningf("Character {} has no state \"{}\"", Owner().Name(), name);
    return;
  }
  // Remembered so that the log line appears only on a real change: asking a sitting character for
  // "Sit" again writes nothing.
  CharacterState* before = CurrentState();
  machine->SetState(name);
  if (CharacterState* now = CurrentState(); now && now != before)
    GetWorld().GetLog().Info(Owner().Name() + " pose " + now->Name());
}

void CharacterBehaviour::StateForBed(Core::Entities::IEBed* bed) {
  // Same order as for a drop on a bed: the bed is known before the sleep state starts.
  SetCurrentBed(bed);
  ChangeStateTo(CharacterState::SLEEP);
}

CharacterState* CharacterBehaviour::CurrentState() const {
  const Core::StateManagement::StateManager* machine = stateManager.Get();
  // Null when there is no machine, no current state, or a state of another type, so callers have
  // to check the result.
  return machine ? dynamic_cast<CharacterState*>(machine->currentState.Get()) : nullptr;
}

// --- JSON and customisation --------------------------------------------------------------------------------

nlohmann::ordered_json CharacterBehaviour::ToJSON(nlohmann::ordered_json node) {
  // The ordered node keeps the order of insertion, so the head keys come first and "wearables" and
  // "skin" follow. Making this record is more than a read: customised clothes are also written to
  // the asset store below, before the wearables are recorded.
  node = RecordHead(std::move(node));
  // Customised clothes are saved under their own file name, which the record names.
  if (Wearable::BodyWear* clothes = wearablesData.bodyWearHandler.Current(); clothes && !clothes->CustomizedGuid().empty())
    SaveBodyWear(false);
  node["wearables"] = wearablesData.ToJSON(this);
  node["skin"] = skinData.ToJSON();
  return node;
}

void CharacterBehaviour::FromJSON(const nlohmann::json& node) { ReadRecord(node, "Character"); }

void CharacterBehaviour::ReadLook(const nlohmann::json& wearables, const nlohmann::json& skin) {
  wearablesData.FromJSON(wearables, this);
  skinData.FromJSON(skin);
}

void CharacterBehaviour::GetCustomizableData(std::string& templateGuidOut, std::string& customizedGuidOut,
                                             nlohmann::json& data) {
  // The guid is made once and then kept, so repeated calls describe the same customised character
  // instead of creating a new one each time.
  if (customizedGuid.empty()) customizedGuid = "CharacterBehaviour/" + engine::NewGuid(GetWorld().Rand());
  // Unlike ToJSON, this stores the worn clothes even when they have no customised guid yet. It
  // must precede the wearables record, which names the clothes' file.
  SaveBodyWear(false);
  // Converting from ordered_json to plain json gives up the writing order; the keys come out
  // sorted. The result is also kept in the member, so the last data built stays available.
  customizedData = {{"wearables", nlohmann::json(wearablesData.ToJSON(this))}, {"skin", nlohmann::json(skinData.ToJSON())}};
  templateGuidOut = templateGuid;
  customizedGuidOut = customizedGuid;
  data = customizedData;
}

void CharacterBehaviour::SaveBodyWear(bool newFile) {
  Wearable::BodyWear* clothes = wearablesData.bodyWearHandler.Current();
  CustomAssetManager* store = CustomAssetManager::Instance();
  // Nothing is written when the character wears no clothes or no store exists.
  if (!clothes || !store) return;
  // The new name has to be taken before the save, so that the store writes under it.
  if (newFile) clothes->GetNewCustomizableGuid();
  store->SaveCustomizable(clothes);
}

nlohmann::json CharacterBehaviour::GetCustomizableNode() {
  // Each call asks for a new clothes file. In contrast to GetCustomizableData, the character's own
  // customizedGuid and customizedData stay untouched.
  SaveBodyWear(true);
  return nlohmann::json{{"wearables", nlohmann::json(wearablesData.ToJSON(this))},
                        {"skin", nlohmann::json(skinData.ToJSON())}};
}

void CharacterBehaviour::SetCustomizableData(const std::string& guid, const nlohmann::json& data) {
  ApplyCustomizableData(guid, data);
}

// --- Look and body -------------------------------------------------------------------------------------------

void CharacterBehaviour::ChangeSkinColor(engine::Color color) { skinData.bodyColorHandler.ApplyFadely(color, this); }

void CharacterBehaviour::ChangeSkinColorToOriginal() { skinData.bodyColorHandler.SetDefaultBodyColor(this); }

void CharacterBehaviour::SetHairColor(engine::Color color) {
  GetWorld().GetLog().Info("Hair colour " + HexRGBA(color));
  skinData.hairHandler.SetHairColor(color);
}

void CharacterBehaviour::ToggleHands(bool left, bool right) {
  if (leftHand) leftHand->SetActive(left);
  if (rightHand) rightHand->SetActive(right);
}

void CharacterBehaviour::ToggleLegs(bool left, bool right) {
  if (leftLeg) leftLeg->SetActive(left);
  if (rightLeg) rightLeg->SetActive(right);
}

// --- Fades ----------------------------------------------------------------------------------------------------

namespace {

// Two decimals, half to even (the default rounding mode), as the running alpha is kept.
double RoundToCents(double value) { return std::nearbyint(value * 100) / 100; }

// Serves both sprite renderers and skinned meshes. The colour is read back first so that only the
// alpha changes and the tint survives.
template <class R>
void SetAlpha(R& renderer, double alpha) {
  engine::Color c = renderer.GetColor();
  c.a = static_cast<float>(alpha);
  renderer.SetColor(c);
}

}  // namespace

Core::Entities::IObject* CharacterBehaviour::SpecialHeadWear() const {
  Core::Entities::IOSimple* worn = wearablesData.headWearHandler.current.Get();
  return worn && worn->id == ID::HEAD_WEAR_SPECIAL ? worn : nullptr;
}

void CharacterBehaviour::SetHeldTouch(bool enabled) {
  // Works on what the hands hold, not on the character's own collider. Empty hands and objects
  // without a touch collider are passed over, and a collider already in the wanted state is not
  // set again.
  for (auto& part : parts)
    if (auto* hand = dynamic_cast<CharacterHand*>(part.Get()))
      if (IObject* held = hand->Child())
        if (engine::Collider2D* touch = held->TouchCollider(); touch && touch->Enabled() != enabled) touch->SetEnabled(enabled);
}

engine::Routine CharacterBehaviour::Visible() {
  if (IObject* hat = SpecialHeadWear())
    if (auto* hatAnimator = hat->GetComponent<engine::Animator>()) hatAnimator->Play("anim0");
  // Held objects take touches again at once, before the wait and the fade.
  SetHeldTouch(true);
  co_await engine::WaitSeconds(0.5);
  // Collected after the wait, so items gained during that half second fade in too. References are
  // used because a sprite may be destroyed between two frames; each one is checked before use.
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  std::vector<engine::Ref<engine::SpriteSkin>> meshes;
  for (auto* r : Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) sprites.emplace_back(r);
  for (auto* m : Owner().GetComponentsInChildren<engine::SpriteSkin>(true)) meshes.emplace_back(m);
  // The steps are 0, 0.1 and so on up to 1, eleven frames in all. Rounding makes the last one
  // exactly 1, where plain repeated addition of 0.1 would arrive at 0.9999999999999999.
  for (double alpha = 0; alpha <= 1; alpha = RoundToCents(alpha + 0.1)) {
    for (auto& r : sprites)
      if (r) SetAlpha(*r, alpha);
    for (auto& m : meshes)
      if (m) SetAlpha(*m, alpha);
    co_await engine::WaitNextFrame();
  }
}

engine::Routine CharacterBehaviour::InVisible(bool) {
  SetHeldTouch(false);
  std::vector<engine::Ref<engine::SpriteRenderer>> sprites;
  std::vector<engine::Ref<engine::SpriteSkin>> meshes;
  for (auto* r : Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) sprites.emplace_back(r);
  for (auto* m : Owner().GetComponentsInChildren<engine::SpriteSkin>(true)) meshes.emplace_back(m);
  double blink = 0, t = 0;
  // Each pass waits 0.1 s but adds only one frame's time to t, so the blinking lasts longer than
  // 0.2 s on the clock. With frames of 0.03 s, t runs from 0 to 0.18 in seven passes, at least 0.7
  // s. Only the sprites blink; the meshes wait for the fade.
  while (t <= 0.2) {
    for (auto& r : sprites)
      if (r) SetAlpha(*r, blink);
    co_await engine::WaitSeconds(0.1);
    blink = blink == 0 ? 1 : 0;
    t += GetWorld().DeltaTime();
  }
  // The special head item and the animated eyes keep their alpha while it fades.
  auto keeps = [this](engine::SpriteRenderer& r) {
    // Looked up for each sprite and each step, because the head item can be taken off during the
    // fade. Without a special one no sprite is exempt, not even the animated eyes.
    IObject* hat = SpecialHeadWear();
    if (!hat) return false;
    const std::string& name = r.Owner().Name();
    return r.transform().IsChildOf(hat->transform()) || name == "eyeball_anim" || name == "eyelid_anim";
  };
  // Runs from 1 down to 0 inclusive. Rounding makes the tenth step exactly 0, so the fade ends
  // fully transparent, and the next value, -0.1, ends the loop.
  for (double alpha = 1; alpha >= 0; alpha = RoundToCents(alpha - 0.1)) {
    for (auto& r : sprites)
      if (r && !keeps(*r)) SetAlpha(*r, alpha);
    for (auto& m : meshes)
      if (m) SetAlpha(*m, alpha);
    co_await engine::WaitNextFrame();
  }
  // Looked up anew, since the item worn at the start may be gone by now. Visible plays the
  // counterpart "anim0" when the character returns.
  if (IObject* hat = SpecialHeadWear())
    if (auto* hatAnimator = hat->GetComponent<engine::Animator>()) hatAnimator->Play("anim1");
}

engine::Routine CharacterBehaviour::InvisibleToVisible() {
  // Started but not awaited, so the ten seconds count from the beginning of the fade-out, blinking
  // included. The fade-in is likewise only started: this routine ends before the character is
  // fully back.
  StartRoutine(InVisible(false));
  co_await engine::WaitSeconds(10);
  StartRoutine(Visible());
}

// --- Animations ------------------------------------------------------------------------------------------------

void CharacterBehaviour::SetTriggerForRandomIdleAnim() {
  // Not kept as the place animation: letting go of a held object must not cut a place animation short.
  StartRoutine(PlayAnimationThenIdle(std::string(), 0, false));
}

}  // namespace Core::Entities::Character_2
