#include "game/characters/Cat_Character.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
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
#include "game/core/entities/IETableTop.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/StateManager.h"
#include "game/objects/common/RestPoint.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"

namespace _Brindlewood::Scripts {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using ID = Core::ID;

ENGINE_REGISTER_TYPE(Cat_Character, "Cat_Character");
ENGINE_REGISTER_TYPE(CatBehaviour, "CatBehaviour");

namespace {

const nlohmann::json& Member(const nlohmann::json& node, const char* key) {
  static const nlohmann::json absent;
  if (!node.is_object()) return absent;
  auto it = node.find(key);
  return it != node.end() ? *it : absent;
}

}  // namespace

void Cat_Character::VisitFields(engine::FieldVisitor& v) {
  PaletteObject::VisitFields(v);
  ENGINE_FIELD(v, worldName);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, stateManager);
  ENGINE_FIELD(v, headTransform);
  ENGINE_FIELD(v, mouthTransform);
  ENGINE_FIELD(v, eyesTransform);
  ENGINE_FIELD(v, noseTransform);
  ENGINE_FIELD(v, catWearablesData);
  ENGINE_FIELD(v, skinData);
  ENGINE_FIELD(v, parts);
  ENGINE_FIELD(v, sortingGroup);
  ENGINE_FIELD(v, headwearExtrasParent);
}

// --- Life ------------------------------------------------------------------------------------------

void Cat_Character::Init() {
  id = ID::FOUR_LEGGED;
  if (!animator)
    if (engine::SceneObject* rig = Owner().FindChild("Rig")) animator = rig->GetComponent<engine::Animator>();
  InPalleteScaleFactor = 1;
  if (!sortingGroup) sortingGroup = GetComponent<engine::SortingGroup>();
  if (engine::SortingGroup* group = sortingGroup.Get()) originalSortingOrder = group->sortingOrder;
  std::erase_if(parts, [](const engine::Ref<Cat_Part>& part) { return !part; });
  if (parts.empty())
    for (Cat_Part* part : Owner().GetComponentsInChildren<Cat_Part>(true)) parts.emplace_back(part);
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                  ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                  ID::FOUR_LEGGED_BACKSEAT, ID::MOUSE, ID::SHOWERSTAND, ID::COUCH, ID::GROUNDSURFACE,
                                  ID::PETCHAIR, ID::FOOD_BOWL, ID::PORTAL, ID::VERTICAL_BED, ID::SEESAW, ID::STAND,
                                  ID::BALLPIT, ID::SWIMMINGPOOL});
  if (!stateManager) {
    stateManager = GetComponent<Core::StateManagement::StateManager>();
    if (stateManager) stateManager->Init();
  }
  ChangeStateTo(PetCharacterState::STAND);
  catWearablesData.UpdateHandlers(this);
  skinData.Init(this);
  if (!partsData.is_null() && !partsData.is_object())
    GetWorld().GetLog().Warningf("Cat {}: \"parts\" is no object and is skipped", Owner().Name());
  const bool withParts = partsData.is_object() && !partsData.empty();
  for (auto& ref : parts) {
    Cat_Part* part = ref.Get();
    if (!part) continue;
    part->ReInitialize(this);
    if (withParts) part->FromJSON(Member(partsData, part->Owner().Name().c_str()));
  }
  partsData = nullptr;
}

void Cat_Character::OnRegistered() {
  PaletteObject::OnRegistered();
  OnCharacterResume();
  for (auto& part : parts)
    if (Cat_Part* p = part.Get()) p->ReInitialize(this);
}

void Cat_Character::OnCharacterResume() {
  if (Core::StateManagement::StateManager* machine = stateManager.Get()) {
    machine->currentState.Reset();
    ChangeStateTo(PetCharacterState::STAND);
    // Standing afresh, it lies in no bed.
    SetCurrentBed(nullptr);
  }
  if (animator) animator->SetFloat("offset", GetWorld().Rand().Range(0.0f, 1.0f));
}

void Cat_Character::IUpdate() {
  PaletteObject::IUpdate();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub || !hub->IsUnderwaterScene) return;
  if (IsSelected() && std::hypot(move.x, move.y) > 0.05f) {
    const float degrees = std::atan2(-move.x, move.y) * 180.0f / 3.14159265f;
    tiltRotation = engine::Quat::Euler(0, 0, degrees);
  }
  tiltRotation = engine::Quat::Lerp(tiltRotation, engine::Quat::Identity(), 0.1f).Normalized();
  transform().SetLocalRotation(engine::Quat::Lerp(transform().LocalRotation(), tiltRotation, 0.2f).Normalized());
}

void Cat_Character::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
  if (!newParent && !GetISystem()) IEntity::SetISystem();
  PaletteObject::SetParent(newParent, parentTransform);
}

// --- Drop protocol and dragging ------------------------------------------------------------------------

void Cat_Character::Trigger(const char* name) {
  if (animator) animator->SetTrigger(name);
}

void Cat_Character::OnSelected() {
  PaletteObject::OnSelected();
  Trigger("Hold");
  StopRandomIdle();
  // Lifted out of a bed, the cat no longer lies in it: it would refuse food for as long as that bed stood.
  SetCurrentBed(nullptr);
  GetWorld().GetLog().Info("customizedGuid : " + customizedGuid);
  PutFirstAmongRecent();
  std::string list = "--------- Final -------------charlist   ";
  for (const std::string& guid : Core::Systems::InteractiveSystem::RecentCharacters()) list += "  " + guid;
  GetWorld().GetLog().Info(list);
}

void Cat_Character::OnMoved(engine::Vec2 step) {
  PaletteObject::OnMoved(step);
  move = {step.x, step.y, 0};
  if (step.x > 0.1f || step.y > 0.1f)
    if (auto* palette = Core::Systems::Palette::CharacterPalette::Current())
      if (auto* picker = palette->animationSelector.Get()) picker->HideUI();
}

void Cat_Character::OnReleased() {
  PaletteObject::OnReleased();
  Trigger("Stand");
}

bool Cat_Character::OnHandleInteractor(IEntity* place) {
  if (!place || !PaletteObject::OnHandleInteractor(place)) return false;
  const bool withPetAnimations = !place->petCharacterAnimNameOnHandling.empty();
  switch (place->id) {
    case 0:
      Trigger("Stand");
      break;
    case ID::GROUND:
    case ID::WALL:
      if (dynamic_cast<Core::Entities::IETableTop*>(place)) {
        Trigger("Sit");
        StopRandomIdle();
      } else {
        Trigger("Idle");
        StopRandomIdle();
        randomIdleRoutine = StartRoutine(RandomAnim());
      }
      break;
    case ID::CHARACTER_PALETTE:
    case ID::GROUNDSURFACE:
    case ID::FOOD_BOWL:
    case ID::SHOWERSTAND:
    case ID::PORTAL:
      Trigger("Sit");
      StopRandomIdle();
      break;
    case ID::CHAIR:
    case ID::COUNTER_SURFACE:
    case ID::PETCHAIR:
      if (!withPetAnimations) Trigger("Sit");
      StopRandomIdle();
      break;
    case ID::BED:
      Trigger("Sleep");
      SetCurrentBed(dynamic_cast<Core::Entities::IEBed*>(place));
      StopRandomIdle();
      break;
    default:
      break;
  }
  if (withPetAnimations) {
    if (placeAnimationRoutine) StopRoutine(placeAnimationRoutine);
    const std::vector<std::string>& names = place->petCharacterAnimNameOnHandling;
    const std::string& name = names[GetWorld().Rand().Range(0, static_cast<int>(names.size()))];
    SetCharacterAnimation(name, place->characterAnimDurationOnHandlingCharacter);
  }
  return true;
}

bool Cat_Character::OnHandleInteractee(IObject* interactee) {
  if (!interactee || !PaletteObject::OnHandleInteractee(interactee)) return false;
  return RouteToSlot(interactee);
}

bool Cat_Character::RouteToSlot(IObject* interactee) {
  Cat_WearableData& slots = catWearablesData;
  switch (interactee->id) {
    case ID::SIMPLE:
      OnObjectPlacedOnHand(interactee);
      return true;
    case ID::HEAD_WEAR: return slots.headWearHandler.Apply(interactee);
    case ID::EYE_WEAR: return slots.eyeWearHandler.Apply(interactee);
    case ID::TAILRIBBON: return slots.tailRibbonHandler.Apply(interactee);
    case ID::SCARF: return slots.scarfHandler.Apply(interactee);
    case ID::MASKWEAR: return slots.maskWearHandler.Apply(interactee);
    case ID::IVDrip:
      interactee->SetParent(this, nullptr);
      if (auto* renderer = interactee->GetComponent<engine::SpriteRenderer>()) renderer->SetSortingOrder(10);
      return true;
    default: return false;
  }
}

void Cat_Character::OnChildRemoved(IEntity* child) {
  PaletteObject::OnChildRemoved(child);
  ReleaseSlot(child);
}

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
  if (Parent() && !worn) return false;
  if (isInsideWater || !PaletteObject::OnObstructInteractee(interactee)) return false;
  if (interactee->id == ID::CHARACTER || interactee->id == ID::FOUR_LEGGED) return false;
  return DropBelowFeet(interactee);
}

bool Cat_Character::OnTap(engine::Vec2, int) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub || !hub->IsPlayMode()) return false;
  if (PetCharacterState* state = CurrentState()) state->OnTap();
  return true;
}

void Cat_Character::PlayGroundHitSound() { PlayHubSound("character drop"); }

void Cat_Character::PlayPickSound() { PlayHubSound("character pick up"); }

// --- Palette -------------------------------------------------------------------------------------------

void Cat_Character::PlaceInsidePalette() {
  if (auto* palette = Core::Systems::Palette::CharacterPalette::Current())
    if (auto* content = palette->content.Get()) content->OnCharacterDropped(this);
}

void Cat_Character::PlaceInsideScene(const nlohmann::json& sceneState) {
  PaletteObject::PlaceInsideScene(sceneState);
  if (PetCharacterState* state = CurrentState()) state->FromJSON(Member(sceneState, "CharacterState"));
}

nlohmann::json Cat_Character::GetSceneStateData(Core::Systems::Palette::ISystemTab* tab) {
  nlohmann::json node = PaletteObject::GetSceneStateData(tab);
  if (PetCharacterState* state = CurrentState()) node["CharacterState"] = state->ToJSON();
  return node;
}

void Cat_Character::SimulateInteractionWith(IEntity* place) {
  OnSelected();
  // A place that no longer takes the cat must not leave it hanging at the drag depth.
  if (!OnHandleInteractor(place)) OnReleased();
}

// --- States ----------------------------------------------------------------------------------------------

Core::StateManagement::IState* Cat_Character::AddStateComponent(engine::SceneObject& object) {
  return object.AddComponent<PetCharacterState>();
}

void Cat_Character::ChangeStateTo(const std::string& name) {
  if (Core::StateManagement::StateManager* machine = stateManager.Get()) machine->SetState(name);
}

void Cat_Character::ChangeBehaviour(int kind) {
  if (animator) animator->Play(kind == 1 ? "crying" : "");
}

PetCharacterState* Cat_Character::CurrentState() const {
  const Core::StateManagement::StateManager* machine = stateManager.Get();
  return machine ? dynamic_cast<PetCharacterState*>(machine->currentState.Get()) : nullptr;
}

Core::Entities::IEBed* Cat_Character::currentBed() const { return currentBed_.Get(); }

void Cat_Character::SetCurrentBed(Core::Entities::IEBed* bed) { currentBed_ = bed; }

// --- JSON --------------------------------------------------------------------------------------------------

nlohmann::ordered_json Cat_Character::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  const engine::Vec3 p = transform().Position();
  const engine::Quat r = transform().Rotation();
  node["name"] = Category + "/" + Owner().Name();
  node["path"] = path;
  node["guid"] = templateGuid;
  node["pos"] = {p.x, p.y, p.z};
  node["rot"] = {r.x, r.y, r.z, r.w};
  nlohmann::ordered_json written = nlohmann::ordered_json::object();
  for (auto& ref : parts)
    if (Cat_Part* part = ref.Get())
      if (nlohmann::ordered_json data = part->ToJSON(nullptr); !data.is_null()) written[part->Owner().Name()] = std::move(data);
  node["parts"] = std::move(written);
  node["wearables"] = catWearablesData.ToJSON();
  return node;
}

void Cat_Character::FromJSON(const nlohmann::json& node) {
  if (!node.is_object()) {
    if (!node.is_null()) GetWorld().GetLog().Warningf("Cat {}: its record is no object and is skipped", Owner().Name());
    return;
  }
  const nlohmann::json& savedParts = Member(node, "parts");
  if (!savedParts.is_null()) partsData = savedParts;
  catWearablesData.FromJSON(Member(node, "wearables"), this);
  skinData.FromJSON(Member(node, "skin"));
}

void Cat_Character::SetCustomizableData(const std::string& guid, const nlohmann::json& data) {
  customizedGuid = guid;
  catWearablesData.FromJSON(Member(data, "wearables"), this);
  skinData.FromJSON(Member(data, "skin"));
  if (engine::Collider2D* touch = TouchCollider()) touch->transform().SetLocalScale({1, 1, 1});
}

// --- Worn items and look -------------------------------------------------------------------------------------

void Cat_Character::ApplyScarf(::Scarf* scarf) { catWearablesData.scarfHandler.ApplyScarf(scarf); }

void Cat_Character::ApplyTailRibbon(::TailRibbon* ribbon) { catWearablesData.tailRibbonHandler.ApplyTailRibbon(ribbon); }

void Cat_Character::HandleHeadwearExtras(const std::vector<Core::Entities::Character_2::CharacterExtraDecor>& extras) {
  engine::SceneObject* parent = headwearExtrasParent.Get();
  if (!parent) return;
  for (const Core::Entities::Character_2::CharacterExtraDecor& extra : extras) {
    const engine::SceneObject* templ = extra.extraToSpawn.Get();
    engine::SceneObject* copy = templ ? GetWorld().Instantiate(*templ, parent) : nullptr;
    if (copy) copy->transform().SetLocalPosition(extra.localPosition);
  }
}

void Cat_Character::RemoveHeadwearExtras() {
  engine::SceneObject* parent = headwearExtrasParent.Get();
  if (!parent) return;
  for (int i = parent->transform().ChildCount() - 1; i >= 0; --i) {
    engine::SceneObject& extra = parent->transform().Child(i)->Owner();
    extra.SetActive(false);
    GetWorld().Destroy(&extra);
  }
}

// --- Animations ------------------------------------------------------------------------------------------------

engine::Routine Cat_Character::RandomAnim() {
  while (true) {
    co_await engine::WaitSeconds(GetWorld().Rand().Range(RandomIdleMin, RandomIdleMax));
    Trigger(fmt::format("Random_{}", GetWorld().Rand().Range(1, 4)).c_str());
  }
}

engine::Routine Cat_Character::PlayCharacterAnimation(std::string name, float duration) {
  if (animator && !name.empty()) animator->Play(name);
  if (duration >= 0) {
    co_await engine::WaitSeconds(duration);
    Trigger(GetWorld().Rand().Range(0, 2) == 0 ? "idle" : "idle2");
  }
  placeAnimationRoutine = {};
}

void Cat_Character::SetCharacterAnimation(const std::string& name, float duration) {
  placeAnimationRoutine = StartRoutine(PlayCharacterAnimation(name, duration));
}

void Cat_Character::SetTriggerForRandomIdleAnim() { placeAnimationRoutine = StartRoutine(PlayCharacterAnimation("", 0)); }

void Cat_Character::OnObjectPlacedOnHand(IObject* object) {
  if (!object || object->PetCharacterAnimName.empty()) return;
  if (objectAnimationRoutine) StopRoutine(objectAnimationRoutine);
  objectAnimationRoutine = StartRoutine(PlayCharacterAnimation(engine::Ref<IObject>(object)));
}

engine::Routine Cat_Character::PlayCharacterAnimation(engine::Ref<IObject> object) {
  if (object->disableOnPetInteraction) {
    object->Owner().SetActive(false);
    if (object->characterAnimDurationOnHandleByCharacter < 0) object->characterAnimDurationOnHandleByCharacter = 5;
  }
  if (animator) animator->Play(object->PetCharacterAnimName);
  StopRandomIdle();
  const float duration = object->characterAnimDurationOnHandleByCharacter;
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
  if (const auto* rest = GetComponent<Core::RestPoint>()) target = {rest->restPoint.x, rest->restPoint.y, 0};
  object->MoveTo(target, nullptr, true);
  co_await engine::WaitSeconds(PutDownSeconds);
  if (object) object->SetParent(Parent(), nullptr);
  objectAnimationRoutine = {};
}

void Cat_Character::StopRandomIdle() {
  if (randomIdleRoutine) StopRoutine(randomIdleRoutine);
  randomIdleRoutine = {};
}

// --- The simpler palette cat -------------------------------------------------------------------------------------

void CatBehaviour::Init() {
  PaletteObject::Init();
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE,
                                  ID::SLIDE, ID::BOUNDARIES, ID::CHARACTER_SCAN_MACHINE, ID::COUNTER_SURFACE,
                                  ID::FOUR_LEGGED_BACKSEAT});
}

bool CatBehaviour::OnObstructInteractee(IObject* interactee) {
  if (!PaletteObject::OnObstructInteractee(interactee) || !interactee) return false;
  if (interactee->id == ID::CHARACTER) return false;
  return DropBelowFeet(interactee);
}

}  // namespace _Brindlewood::Scripts
