/*
 * Drives the cat's animator and touch collider for one pose. OnInit binds the owner, and each
 * entry then draws a speed, copies the touch shape and fires the pose's trigger. A tap closes a
 * visible picker or opens it for a free cat, and the picker's answer comes back through
 * SetAnimation, which keeps the name that PoseState saves.
 */
#include "game/characters/PetCharacterState.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/characters/Cat_Character.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"
#include "game/services/ads/AdsHandler.h"

using _Brindlewood::Scripts::Cat_Character;
using Core::Systems::Palette::CharacterPalette;

ENGINE_REGISTER_TYPE(PetCharacterState, "PetCharacterState");

namespace {

// The animator trigger each pose fires on entry.
const char* EntryTrigger(const std::string& pose) {
  if (pose == PetCharacterState::STAND) return "Idle";
  if (pose == PetCharacterState::SIT) return "Sit";
  if (pose == PetCharacterState::SLEEP) return "Sleep";
  if (pose == PetCharacterState::HOLD) return "Hold";
  if (pose == PetCharacterState::SIT_IDLE) return "Sit_Idle";
  if (pose == PetCharacterState::WALK) return "Walk";
  // A pose with any other name fires no trigger on entry, but still gets its speed and touch
  // shape.
  return nullptr;
}

}  // namespace

Core::Entities::Character_2::RiggedCharacter* PetCharacterState::Wearer() const { return character.Get(); }

void PetCharacterState::OnInit(Core::Entities::IObject* owner, bool isPlaying) {
  // An owner that is no Cat_Character leaves this null; Wearer() then returns null too, and the
  // shared pose code does nothing with the animator or collider.
  character = dynamic_cast<Cat_Character*>(owner);
  PoseState::OnInit(owner, isPlaying);
}

void PetCharacterState::OnEnter(Core::StateManagement::IState*, bool) {
  Cat_Character* cat = character.Get();
  if (!cat) return;
  engine::Animator* animator = cat->animator.Get();
  if (animator) animator->speed = GetWorld().Rand().Range(MinSpeed, MaxSpeed);
  CopyTouchShape();
  if (const char* trigger = EntryTrigger(Name()); trigger && animator) animator->SetTrigger(trigger);
}

void PetCharacterState::SetAnimation(const std::string& name) {
  if (name.empty()) return;
  const bool special = IsSpecialAnimation(name);
  isDoingSpecialAnimation = special;
  // Choosing "Idle" or "idle_2" empties the saved name, so a standing cat's record then has no
  // "animation" and nothing is replayed on loading.
  specialAnimationName = special ? name : std::string();
  PlayNamed(name);
}

void PetCharacterState::OnReset() { PlayNamed("Idle"); }

void PetCharacterState::OnTap() {
  GetWorld().GetLog().Info("Init");
  Cat_Character* cat = character.Get();
  CharacterPalette* palette = CharacterPalette::Current();
  Core::Systems::Palette::AnimationSelector* picker = palette ? palette->petAnimationSelector.Get() : nullptr;
  if (picker && picker->IsVisible()) {
    // The picker is hidden before visibility is read again below, so the banner returns only if
    // neither picker is still open and the palette is not showing.
    picker->HideUI();
    const Core::Systems::Palette::AnimationSelector* people = palette->animationSelector.Get();
    const bool anyOpen = picker->IsVisible() || (people && people->IsVisible());
    AdsHandler* ads = AdsHandler::Instance();
    if (!anyOpen && palette->IsShowing != Core::Systems::Palette::State::Visible && ads)
      ads->ShowBannerAd(AdPlacements::Default);
    return;
  }
  // A cat with a parent, such as one on a seat, does not open the picker.
  if (!cat || cat->inPalette || cat->Parent()) return;
  OpenPicker(picker);
}

void PetCharacterState::PetAnimatorSelector() {
  Cat_Character* cat = character.Get();
  CharacterPalette* palette = CharacterPalette::Current();
  Core::Systems::Palette::AnimationSelector* picker = palette ? palette->petAnimationSelector.Get() : nullptr;
  if (cat && !cat->inPalette) ShowPicker(picker);
}
