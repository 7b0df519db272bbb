/*
 * Lets one character at a time occupy a stand and switches both animators when it arrives or
 * leaves. A drop enters through OnHandleInteractee, which checks the kind, attaches the character,
 * records it in child and starts the animations. Leaving is handled in OnChildRemoved, which
 * compares the departing entity with child before restoring it. ResetState does not restore the
 * character itself but detaches it, relying on that same removal path.
 */
#include "game/objects/common/OnHandlePlayAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/tween/Easing.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterHand.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"

namespace Core::Entities {

using Character_2::CharacterBehaviour;
using Character_2::CharacterHand;

namespace {
constexpr const char* TwoLeggedIdle = "Idle";
constexpr const char* FourLeggedIdle = "cat_4leg_idle";
}  // namespace

void OnHandlePlayAnimation::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, objAnimator);
  ENGINE_FIELD(v, parent);
  ENGINE_FIELD(v, objAnimationString);
  ENGINE_FIELD(v, twoLeggedAnimString);
  ENGINE_FIELD(v, fourLeggedAnimString);
  ENGINE_FIELD(v, onlytwoLegged);
  ENGINE_FIELD(v, onlyFourLegged);
  ENGINE_FIELD(v, soundString);
  ENGINE_FIELD(v, restPoint);
}

void OnHandlePlayAnimation::Init() {
  IObject::Init();
  id = Core::ID::STAND;
  soundString = SoundKey(soundString, "");
}

engine::Animator* OnHandlePlayAnimation::AnimatorOf(IObject& character) {
  // A two-legged character's own animator reference comes first; without one, or for an animal,
  // the animator component on the object is used. The result can be null, so callers test it.
  if (auto* twoLegged = dynamic_cast<CharacterBehaviour*>(&character)) {
    if (engine::Animator* a = twoLegged->animator.Get()) return a;
  }
  return character.Owner().GetComponent<engine::Animator>();
}

// The kind is checked before the character is moved, so an object the stand cannot use never
// leaves the drop that is still looking for a taker.
bool OnHandlePlayAnimation::OnHandleInteractee(IObject* interactee) {
  // An occupied stand refuses newcomers rather than replacing its occupant, and it cannot be
  // placed on itself.
  if (!interactee || child || interactee == this) return false;
  auto* twoLegged = dynamic_cast<CharacterBehaviour*>(interactee);
  // Two-legged characters are recognised by class, four-legged ones by id alone, since they have
  // no class of their own here.
  const bool fourLegged = !twoLegged && interactee->id == Core::ID::FOUR_LEGGED;
  if (!twoLegged && !fourLegged) return false;
  if (onlyFourLegged && interactee->id != Core::ID::FOUR_LEGGED) return false;
  if (onlytwoLegged && interactee->id != Core::ID::CHARACTER) return false;
  // Parenting comes before the move, so the zero target below refers to the carrying point and not
  // to the character's former parent.
  interactee->SetParent(this, parent ? &parent->transform() : nullptr);
  interactee->SetLocalScale({1, 1, 1});
  child = interactee;
  interactee->MoveTo({0, 0, 0}, Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt),
                     true);
  if (engine::Animator* stand = objAnimator.Get(); stand && !objAnimationString.empty())
    stand->Play(objAnimationString);
  PlayOneShot(soundString, 1);
  if (twoLegged) {
    // Each hand runs its own release routine, so the items may still be leaving the hands when
    // this method returns.
    for (const auto& part : twoLegged->parts)
      if (auto* hand = dynamic_cast<CharacterHand*>(part.Get())) hand->StartRoutine(hand->RemoveItemFromHand());
  }
  const std::string& state = twoLegged ? twoLeggedAnimString : fourLeggedAnimString;
  // An empty state name leaves the character's current animation running; the drop still counts as
  // taken.
  if (engine::Animator* a = AnimatorOf(*interactee); a && !state.empty()) a->Play(state);
  return true;
}

void OnHandlePlayAnimation::OnChildRemoved(IEntity* removed) {
  // Other children can leave the stand too, and they must not reset the occupant. Both sides are
  // compared as IEntity pointers.
  if (removed && removed == static_cast<IEntity*>(child.Get())) {
    IObject* leaving = child.Get();
    const bool twoLegged = dynamic_cast<CharacterBehaviour*>(leaving) != nullptr;
    if (engine::Animator* a = AnimatorOf(*leaving)) a->Play(twoLegged ? TwoLeggedIdle : FourLeggedIdle);
    leaving->SetLocalRotation(engine::Quat::Identity());
    leaving->SetLocalScale({1, 1, 1});
    // Cleared last, after the pose is restored through the reference; from here on the stand
    // accepts a new character.
    child.Reset();
  }
  if (engine::Animator* stand = objAnimator.Get()) stand->Play("anim0");
}

void OnHandlePlayAnimation::ResetState() {
  IObject* held = child.Get();
  if (!held) {
    if (engine::Animator* stand = objAnimator.Get()) stand->Play("anim0");
    return;
  }
  // Leaving for the scene runs the release above: idle, upright, scale 1, the stand at "anim0".
  held->SetParent(nullptr);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::OnHandlePlayAnimation, "OnHandlePlayAnimation");
