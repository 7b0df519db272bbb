#include "game/characters/PetCharacterState.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/CharacterState.h"
#include "game/core/entities/IEBed.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"
#include "game/services/ads/AdsHandler.h"

using _Brindlewood::Scripts::Cat_Character;
using Core::Systems::Palette::CharacterPalette;

ENGINE_REGISTER_TYPE(PetCharacterState, "PetCharacterState");

namespace {

std::string StringAt(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The animator trigger each pose fires on entry.
const char* EntryTrigger(const std::string& pose) {
  if (pose == PetCharacterState::STAND) return "Idle";
  if (pose == PetCharacterState::SIT) return "Sit";
  if (pose == PetCharacterState::SLEEP) return "Sleep";
  if (pose == PetCharacterState::HOLD) return "Hold";
  if (pose == PetCharacterState::SIT_IDLE) return "Sit_Idle";
  if (pose == PetCharacterState::WALK) return "Walk";
  return nullptr;
}

}  // namespace

void PetCharacterState::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, touchCollider); }

const std::string& PetCharacterState::Name() const { return Owner().Name(); }

void PetCharacterState::OnInit(Core::Entities::IObject* owner, bool) {
  character = dynamic_cast<Cat_Character*>(owner);
  if (!touchCollider) touchCollider = GetComponent<engine::BoxCollider2D>();
}

void PetCharacterState::OnEnter(Core::StateManagement::IState*, bool) {
  Cat_Character* cat = character.Get();
  if (!cat) return;
  engine::Animator* animator = cat->animator.Get();
  if (animator) animator->speed = GetWorld().Rand().Range(MinSpeed, MaxSpeed);
  if (engine::Collider2D* shape = touchCollider.Get())
    if (engine::Collider2D* touch = cat->TouchCollider()) Library::Extensions::Collider2DExtension::CopyFrom(*touch, *shape);
  if (const char* trigger = EntryTrigger(Name()); trigger && animator) animator->SetTrigger(trigger);
}

void PetCharacterState::SetAnimation(const std::string& name) {
  if (name.empty()) return;
  const bool special = name != "Idle" && name != "idle_2";
  isDoingSpecialAnimation = special;
  specialAnimationName = special ? name : std::string();
  GetWorld().GetLog().Info("anim = " + name);
  if (Cat_Character* cat = character.Get(); cat && cat->animator) cat->animator->Play(name);
}

void PetCharacterState::OnReset() {
  GetWorld().GetLog().Info("anim = Idle");
  if (Cat_Character* cat = character.Get(); cat && cat->animator) cat->animator->Play("Idle");
}

nlohmann::json PetCharacterState::ToJSON() {
  nlohmann::json node = IState::ToJSON();
  Cat_Character* cat = character.Get();
  if (!cat) return node;
  const std::string& name = Name();
  if (name == STAND && !specialAnimationName.empty()) {
    node["animation"] = specialAnimationName;
  } else if (name == SIT) {
    if (Core::Entities::IEntity* seat = cat->Parent()) node["chair"] = seat->GetTemplateGuidForStaticObject();
  } else if (name == SLEEP) {
    if (Core::Entities::IEBed* bed = cat->currentBed()) node["bed"] = bed->GetTemplateGuidForStaticObject();
  }
  return node;
}

void PetCharacterState::FromJSON(const nlohmann::json& node) {
  if (!node.is_object()) return;
  const std::string name = StringAt(node, "name");
  std::string guid;
  if (name == STAND) SetAnimation(StringAt(node, "animation"));
  else if (name == SIT) guid = StringAt(node, "chair");
  else if (name == SLEEP) guid = StringAt(node, "bed");
  else GetWorld().GetLog().Warningf("Pet state \"{}\" is unknown; the pet stands", name);
  Cat_Character* cat = character.Get();
  if (guid.empty() || !cat) return;
  engine::Ref<Cat_Character> owner(cat);
  cat->StartRoutine(Core::Entities::Character_2::CharacterState::FindPlaceAgain(
      engine::Ref<Core::Entities::IObject>(cat), guid, [owner](Core::Entities::IEntity* place) {
        if (Cat_Character* again = owner.Get()) again->SimulateInteractionWith(place);
      }));
}

void PetCharacterState::OnTap() {
  GetWorld().GetLog().Info("Init");
  Cat_Character* cat = character.Get();
  CharacterPalette* palette = CharacterPalette::Current();
  Core::Systems::Palette::AnimationSelector* picker = palette ? palette->petAnimationSelector.Get() : nullptr;
  AdsHandler* ads = AdsHandler::Instance();
  if (picker && picker->IsVisible()) {
    picker->HideUI();
    const Core::Systems::Palette::AnimationSelector* people = palette->animationSelector.Get();
    const bool anyOpen = picker->IsVisible() || (people && people->IsVisible());
    if (!anyOpen && palette->IsShowing != Core::Systems::Palette::State::Visible && ads)
      ads->ShowBannerAd(AdPlacements::Default);
    return;
  }
  if (!cat || cat->inPalette || cat->Parent()) return;
  if (ads) ads->HideBannerAd(AdPlacements::Default);
  Core::Systems::InteractiveSystem* hub = cat->GetISystem();
  engine::Ref<PetCharacterState> self(this);
  if (picker)
    picker->ShowSelectorWindow(cat->transform(), hub ? hub->Camera.Get() : nullptr, hub,
                               [self](const std::string& chosen) {
                                 if (PetCharacterState* state = self.Get()) state->SetAnimation(chosen);
                               });
  Core::Entities::Character_2::CharacterState::CountPickerOpened(*cat);
}

void PetCharacterState::PetAnimatorSelector() {
  Cat_Character* cat = character.Get();
  CharacterPalette* palette = CharacterPalette::Current();
  Core::Systems::Palette::AnimationSelector* picker = palette ? palette->petAnimationSelector.Get() : nullptr;
  if (!cat || cat->inPalette || !picker) return;
  Core::Systems::InteractiveSystem* hub = cat->GetISystem();
  engine::Ref<PetCharacterState> self(this);
  picker->ShowSelectorWindow(cat->transform(), hub ? hub->Camera.Get() : nullptr, hub,
                             [self](const std::string& chosen) {
                               if (PetCharacterState* state = self.Get()) state->SetAnimation(chosen);
                             });
}
