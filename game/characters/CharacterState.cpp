/*
 * Drives a character's animator from its pose state and keeps its hands in step with special
 * animations. OnInit must come first, since the other methods reach the character through the
 * reference it stores. Entering a state fires the trigger for its name; SetAnimation and OnReset
 * later override that with a named animation. IsDoingSpecialAnimation records whether the hands'
 * objects are put away, so those two methods switch the hands only when that changes.
 */
#include "game/characters/CharacterState.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterHand.h"
#include "game/core/entities/IEBed.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"
#include "game/services/ads/AdsHandler.h"

namespace Core::Entities::Character_2 {

using Core::Systems::Palette::CharacterPalette;

ENGINE_REGISTER_TYPE(CharacterState, "CharacterState");

namespace {

void ForEachHand(CharacterBehaviour& owner, void (*action)(CharacterHand&, bool), bool value) {
  // Parts that are not hands, and empty references, fail the cast and are skipped.
  for (auto& part : owner.parts)
    if (auto* hand = dynamic_cast<CharacterHand*>(part.Get())) action(*hand, value);
}

}  // namespace

RiggedCharacter* CharacterState::Wearer() const { return character.Get(); }

void CharacterState::OnInit(Core::Entities::IObject* owner, bool isPlaying) {
  // Set before the base call so that Wearer already answers during it. An owner of another type
  // leaves the reference empty.
  character = dynamic_cast<CharacterBehaviour*>(owner);
  PoseState::OnInit(owner, isPlaying);
}

void CharacterState::OnEnter(Core::StateManagement::IState*, bool) {
  CharacterBehaviour* owner = character.Get();
  if (!owner) return;
  // Done before the animator check, so the touch shape is updated even for a character without an
  // animator.
  CopyTouchShape();
  engine::Animator* animator = owner->animator.Get();
  if (!animator) return;
  const std::string& name = Name();
  if (name == STAND) {
    animator->SetTrigger(GetWorld().Rand().Range(0, 2) == 0 ? "idle" : "idle2");
  } else if (name == SIT) {
    animator->SetTrigger("sit");
  } else if (name == SLEEP) {
    Core::Entities::IEBed* bed = owner->currentBed();
    // Sleeping without a bed falls to the left side, as does a bed that is not right-oriented.
    if (bed && bed->rightOriented) {
      animator->SetTrigger("sleep-right");
      GetWorld().GetLog().Info("right triggered");
    } else {
      animator->SetTrigger("sleep-left");
    }
  }
}

void CharacterState::OnReset() {
  // Objects come back only if a special animation had put them away, so the flag is tested before
  // it is cleared.
  if (IsDoingSpecialAnimation)
    if (CharacterBehaviour* owner = character.Get())
      ForEachHand(*owner, [](CharacterHand& hand, bool status) { hand.SetActiveChild(status); }, true);
  IsDoingSpecialAnimation = false;
  specialAnimationName.clear();
  PlayNamed("Idle");
}

nlohmann::json CharacterState::ToJSON() {
  nlohmann::json node = PoseState::ToJSON();
  if (CharacterBehaviour* owner = character.Get(); owner && Name() == SLEEP)
    if (Core::Entities::IEBed* bed = owner->currentBed()) node["orientation"] = bed->rightOriented ? "sleep-right" : "sleep-left";
  return node;
}

engine::Routine CharacterState::SetProperAnimation(engine::Ref<CharacterBehaviour> owner, std::string guid) {
  // The place is handed over through a callback, so the character is held by Ref and checked again
  // when it arrives.
  return FindPlaceAgain(engine::Ref<Core::Entities::IObject>(owner.Get()), std::move(guid),
                        [owner](Core::Entities::IEntity* place) {
                          if (CharacterBehaviour* character = owner.Get()) character->SimulateInteractionWith(place);
                        });
}

void CharacterState::SetAnimation(const std::string& name) {
  if (name.empty()) return;
  const bool special = IsSpecialAnimation(name);
  CharacterBehaviour* owner = character.Get();
  // Only a change of kind touches the hands. Going normal, special, special, normal puts the
  // objects away once, at the second step, and brings them back once, at the last.
  if (special != IsDoingSpecialAnimation && owner)
    ForEachHand(*owner, [](CharacterHand& hand, bool status) { hand.SetActiveChild(status); }, !special);
  IsDoingSpecialAnimation = special;
  specialAnimationName = special ? name : std::string();
  PlayNamed(name);
}

void CharacterState::OnTap() {
  CharacterBehaviour* owner = character.Get();
  if (!owner) return;
  CharacterPalette* palette = CharacterPalette::Current();
  Core::Systems::Palette::AnimationSelector* picker = palette ? palette->animationSelector.Get() : nullptr;
  // A tap while the picker is open only closes it. A visible picker implies a palette, which is
  // why palette is used unchecked in this block.
  if (picker && picker->IsVisible()) {
    picker->HideUI();
    AdsHandler* ads = AdsHandler::Instance();
    Core::Systems::Palette::AnimationSelector* petPicker = palette->petAnimationSelector.Get();
    // Visibility is read again after HideUI: the banner returns only when neither picker nor the
    // palette is showing.
    const bool pickerShown = picker->IsVisible() || (petPicker && petPicker->IsVisible());
    if (!pickerShown && palette->IsShowing != Core::Systems::Palette::State::Visible && ads)
      ads->ShowBannerAd(AdPlacements::Default);
    return;
  }
  // The picker opens only for a character that stands free: outside the palette, in the standing
  // state and with no parent.
  if (owner->inPalette || Name() != STAND || owner->Parent()) return;
  OpenPicker(picker);
}

}  // namespace Core::Entities::Character_2
