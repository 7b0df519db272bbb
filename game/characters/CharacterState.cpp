#include "game/characters/CharacterState.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterHand.h"
#include "game/core/entities/IEBed.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/objects/common/IOChair.h"
#include "game/objects/town/IOWrapper.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Entities::Character_2 {

using Core::Systems::Palette::CharacterPalette;

ENGINE_REGISTER_TYPE(CharacterState, "CharacterState");

namespace {

std::string StringAt(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

void ForEachHand(CharacterBehaviour& owner, void (*action)(CharacterHand&, bool), bool value) {
  for (auto& part : owner.parts)
    if (auto* hand = dynamic_cast<CharacterHand*>(part.Get())) action(*hand, value);
}

}  // namespace

void CharacterState::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, touchCollider); }

const std::string& CharacterState::Name() const { return Owner().Name(); }

void CharacterState::OnInit(Core::Entities::IObject* owner, bool) {
  character = dynamic_cast<CharacterBehaviour*>(owner);
  if (!touchCollider) touchCollider = GetComponent<engine::BoxCollider2D>();
}

void CharacterState::OnEnter(Core::StateManagement::IState*, bool) {
  CharacterBehaviour* owner = character.Get();
  if (!owner) return;
  if (engine::Collider2D* shape = touchCollider.Get())
    if (engine::Collider2D* touch = owner->TouchCollider()) Library::Extensions::Collider2DExtension::CopyFrom(*touch, *shape);
  engine::Animator* animator = owner->animator.Get();
  if (!animator) return;
  const std::string& name = Name();
  if (name == STAND) {
    animator->SetTrigger(GetWorld().Rand().Range(0, 2) == 0 ? "idle" : "idle2");
  } else if (name == SIT) {
    animator->SetTrigger("sit");
  } else if (name == SLEEP) {
    Core::Entities::IEBed* bed = owner->currentBed();
    if (bed && bed->rightOriented) {
      animator->SetTrigger("sleep-right");
      GetWorld().GetLog().Info("right triggered");
    } else {
      animator->SetTrigger("sleep-left");
    }
  }
}

void CharacterState::OnReset() {
  if (IsDoingSpecialAnimation)
    if (CharacterBehaviour* owner = character.Get())
      ForEachHand(*owner, [](CharacterHand& hand, bool status) { hand.SetActiveChild(status); }, true);
  IsDoingSpecialAnimation = false;
  specialAnimationName.clear();
  GetWorld().GetLog().Info("anim = Idle");
  if (CharacterBehaviour* owner = character.Get(); owner && owner->animator) owner->animator->Play("Idle");
}

nlohmann::json CharacterState::ToJSON() {
  nlohmann::json node = IState::ToJSON();
  CharacterBehaviour* owner = character.Get();
  if (!owner) return node;
  const std::string& name = Name();
  if (name == STAND && !specialAnimationName.empty()) {
    node["animation"] = specialAnimationName;
  } else if (name == SIT) {
    if (Core::Entities::IEntity* seat = owner->Parent()) node["chair"] = seat->GetTemplateGuidForStaticObject();
  } else if (name == SLEEP) {
    if (Core::Entities::IEBed* bed = owner->currentBed()) {
      node["bed"] = bed->GetTemplateGuidForStaticObject();
      node["orientation"] = bed->rightOriented ? "sleep-right" : "sleep-left";
    }
  }
  return node;
}

void CharacterState::FromJSON(const nlohmann::json& node) {
  if (!node.is_object()) return;
  const std::string name = StringAt(node, "name");
  std::string guid;
  if (name == STAND) SetAnimation(StringAt(node, "animation"));
  else if (name == SIT) guid = StringAt(node, "chair");
  else if (name == SLEEP) guid = StringAt(node, "bed");
  else GetWorld().GetLog().Warningf("Character state \"{}\" is unknown; the character stands", name);
  CharacterBehaviour* owner = character.Get();
  if (!guid.empty() && owner) owner->StartRoutine(SetProperAnimation(engine::Ref<CharacterBehaviour>(owner), guid));
}

std::string CharacterState::CheckingWrapper(Core::Entities::IEntity* entity) {
  if (!entity || entity->GetComponent<IOWrapper>()) return {};
  if (!dynamic_cast<Core::Entities::IOChair*>(entity) && !dynamic_cast<Core::Entities::IEBed*>(entity)) return {};
  return entity->GetTemplateGuidForStaticObject();
}

engine::Routine CharacterState::SetProperAnimation(engine::Ref<CharacterBehaviour> owner, std::string guid) {
  return FindPlaceAgain(engine::Ref<Core::Entities::IObject>(owner.Get()), std::move(guid),
                        [owner](Core::Entities::IEntity* place) {
                          if (CharacterBehaviour* character = owner.Get()) character->SimulateInteractionWith(place);
                        });
}

engine::Routine CharacterState::FindPlaceAgain(engine::Ref<Core::Entities::IObject> owner, std::string guid,
                                               std::function<void(Core::Entities::IEntity*)> takeAgain) {
  co_await engine::WaitSeconds(0.2);
  if (!owner) co_return;
  engine::Ref<Core::Entities::IEntity> place;
  for (Core::Entities::IEntity* entity : owner->GetCastedInteractors())
    if (CheckingWrapper(entity) == guid) {
      place = entity;
      break;
    }
  if (!place) co_return;
  co_await engine::WaitNextFrame();
  if (owner && place) takeAgain(place.Get());
}

void CharacterState::SetAnimation(const std::string& name) {
  if (name.empty()) return;
  bool special = name != "Idle" && name != "idle_2";
  CharacterBehaviour* owner = character.Get();
  if (special != IsDoingSpecialAnimation && owner)
    ForEachHand(*owner, [](CharacterHand& hand, bool status) { hand.SetActiveChild(status); }, !special);
  IsDoingSpecialAnimation = special;
  specialAnimationName = special ? name : std::string();
  GetWorld().GetLog().Info("anim = " + name);
  if (owner && owner->animator) owner->animator->Play(name);
}

void CharacterState::OnTap() {
  CharacterBehaviour* owner = character.Get();
  if (!owner) return;
  CharacterPalette* palette = CharacterPalette::Current();
  Core::Systems::Palette::AnimationSelector* picker = palette ? palette->animationSelector.Get() : nullptr;
  AdsHandler* ads = AdsHandler::Instance();
  if (picker && picker->IsVisible()) {
    picker->HideUI();
    if (!picker->IsVisible() && palette->IsShowing != Core::Systems::Palette::State::Visible && ads)
      ads->ShowBannerAd(AdPlacements::Default);
    return;
  }
  if (owner->inPalette || Name() != STAND || owner->Parent()) return;
  if (ads) ads->HideBannerAd(AdPlacements::Default);
  Core::Systems::InteractiveSystem* hub = owner->GetISystem();
  engine::Ref<CharacterState> self(this);
  if (picker)
    picker->ShowSelectorWindow(owner->transform(), hub ? hub->Camera.Get() : nullptr, hub,
                               [self](const std::string& chosen) {
                                 if (CharacterState* state = self.Get()) state->SetAnimation(chosen);
                               });
  CountPickerOpened(*owner);
}

void CharacterState::CountPickerOpened(Core::Entities::IObject& owner) {
  Core::Systems::InteractiveSystem* hub = owner.GetISystem();
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Animation_selector_triggered")
      .Add("scene_id", hub && hub->sceneId ? *hub->sceneId : std::string())
      .Add("character_id", owner.TemplateGuid())
      .Send();
  engine::Preferences& prefs = owner.GetWorld().Prefs();
  const std::string key = "CharacterAnimationWindowOpened";
  prefs.SetInt(key, prefs.HasKey(key) ? prefs.GetInt(key) + 1 : 1);
}

}  // namespace Core::Entities::Character_2
