/*
 * Lets a character's hand take, hold, release, hide and restore one object. OnHandleInteractee
 * parents an accepted object to the hand and moves it into place; the end of that move raises the
 * added event and may start the object's character animation. IEUpdate keeps the hand on its rig
 * bone and drives the animator layer weight, except that it leaves raising the weight to
 * PlayCharacterAnimation while that routine runs. OnChildRemoved undoes the skin change and
 * empties the hand. Saving and loading go through ToJSON and FromJSON, which reuses
 * OnHandleInteractee with callingFromJSON set.
 */
#include "game/characters/CharacterHand.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/town/SkinProps.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterWeirdBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/entities/RestPoint.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/util/TransformExtension.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Entities::Character_2 {

using Core::Entities::IObject;

ENGINE_REGISTER_TYPE(CharacterHand, "CharacterHand");

namespace {

// A missing "pos", or one that is not an array of three, gives the default vector. A single entry
// that is not a number counts as 0, so [1, "x", 3] reads as (1, 0, 3).
engine::Vec3 ReadPosition(const nlohmann::json& record) {
  auto pos = record.find("pos");
  if (pos == record.end() || !pos->is_array() || pos->size() != 3) return {};
  float v[3] = {0, 0, 0};
  for (int i = 0; i < 3; ++i)
    if ((*pos)[i].is_number()) v[i] = (*pos)[i].get<float>();
  return {v[0], v[1], v[2]};
}

}  // namespace

void CharacterHand::VisitFields(engine::FieldVisitor& v) {
  CharacterPart::VisitFields(v);
  ENGINE_FIELD(v, rotationalOffset);
  ENGINE_FIELD(v, isLeftHand);
}

int CharacterHand::AnimatorLayer() const {
  return isLeftHand ? CharacterBehaviour::LEFT_HAND_ANIM_LAYER : CharacterBehaviour::RIGHT_HAND_ANIM_LAYER;
}

void CharacterHand::Init() {
  id = Core::ID::CHARACTER_HAND;
  CharacterBehaviour* owner = Character();
  // The part may not be bound to a character yet, so the character is then looked for among the
  // parents.
  if (!owner) owner = Owner().GetComponentInParent<CharacterBehaviour>(true);
  followHand = owner ? owner->Owner().FindPath(isLeftHand ? LEFT_BONE : RIGHT_BONE) : nullptr;
  rotationalOffsetQuaternion = engine::Quat::Euler(0, 0, rotationalOffset);
}

void CharacterHand::ReInitialize(CharacterBehaviour* owner) {
  CharacterPart::ReInitialize(owner);
  if (!owner) return;
  // Starting from the animator's own weight keeps the cached value in step with it, since later
  // changes are computed from layerWeight alone.
  if (engine::Animator* animator = owner->animator.Get()) layerWeight = animator->GetLayerWeight(AnimatorLayer());
  if (engine::SceneObject* glove = owner->Owner().FindPath(isLeftHand ? LEFT_GLOVE : RIGHT_GLOVE))
    if (auto* renderer = glove->GetComponent<engine::SpriteRenderer>()) renderer->sprite.Reset();
}

void CharacterHand::ApplyLayerWeight() {
  if (CharacterBehaviour* owner = Character())
    if (engine::Animator* animator = owner->animator.Get()) animator->SetLayerWeight(AnimatorLayer(), layerWeight);
}

void CharacterHand::IEUpdate() {
  IEntity::IEUpdate();
  // An idle character's hand stays on its bone: it is not set where it is.
  if (engine::SceneObject* bone = followHand.Get())
    Library::Extensions::TransformExtension::SetPoseIfChanged(
        transform(), bone->transform().Position(), bone->transform().Rotation() * rotationalOffsetQuaternion);
  // While the object animation runs it lowers and raises the weight itself; raising it here as
  // well would work against its fade-out.
  bool animating = objectAnimationRoutine && GetWorld().Routines().IsRunning(objectAnimationRoutine);
  if (child && layerWeight < 1 && !animating) {
    // From 0 the weight reaches 1 in about five updates, whereas an emptied hand drops to 0 in a
    // single one.
    layerWeight = std::clamp(layerWeight + 0.2f, 0.0f, 1.0f);
    ApplyLayerWeight();
  } else if (!child && layerWeight > 0) {
    layerWeight = 0;
    ApplyLayerWeight();
  }
}

// Climbs two transforms and looks down the other arm's path; the result is null if a parent, the
// path or the component is absent.
CharacterHand* CharacterHand::OtherHand() {
  engine::Transform* parent = transform().Parent();
  engine::Transform* grandparent = parent ? parent->Parent() : nullptr;
  engine::Transform* other = grandparent ? grandparent->Find(isLeftHand ? RIGHT_FROM_LEFT : LEFT_FROM_RIGHT) : nullptr;
  return other ? other->Owner().GetComponent<CharacterHand>() : nullptr;
}

bool CharacterHand::OnHandleInteractee(IObject* interactee) {
  CharacterBehaviour* owner = Character();
  // A hand holds one object at a time, so the test on child turns away a second one.
  if (!interactee || !owner || interactee->id == Core::ID::PLASTER || child) return false;
  // Only a collider that exists and is disabled refuses the object; a character without one still
  // accepts.
  if (engine::Collider2D* collider = owner->InteracteeCollider(); collider && !collider->Enabled()) return false;
  // Taking a pipe makes the other hand drop what it holds. The routine is started on that other
  // hand, whose child it releases.
  if (interactee->id == Core::ID::PIPE)
    if (CharacterHand* other = OtherHand(); other && other->Child()) other->StartRoutine(other->RemoveItemFromHand());

  auto move = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt);
  // The move can finish after the hand is gone, so the callback holds a Ref and checks it instead
  // of capturing this.
  engine::Ref<CharacterHand> self(this);
  move->OnFinish.Add([self](IObject* placed) {
    if (CharacterHand* hand = self.Get()) hand->OnObjectPlacedOnHand(placed);
  });
  // The parent is set first because the target position and rotation below are local to the hand.
  interactee->SetParent(this, nullptr);
  engine::Vec3 target{0, 0, 0};
  engine::Quat rotation = engine::Quat::Identity();
  if (auto* rest = interactee->GetComponent<Core::RestPoint>()) {
    // The negated rest point shifts the object so that this point, not its origin, meets the hand:
    // with no rotation, a rest point of (0.5, -0.2) puts the object at (-0.5, 0.2).
    target = {-rest->restPoint.x, -rest->restPoint.y, 0};
    rotation = engine::Quat::Euler(0, 0, rest->rotationInDegrees);
  }
  // A restored object is put in place at once, without the move. OnObjectPlacedOnHand is therefore
  // not reached through it, and loading neither raises the added event nor replays the animation.
  if (callingFromJSON) interactee->SetLocalPosition(target);
  else interactee->MoveTo(target, move, true);
  interactee->SetLocalRotation(rotation);
  // Set before the move ends, so another object offered in the meantime already finds the hand
  // full.
  child = interactee;
  interactee->SetLocalScaleLerped({1, 1, 1});
  ApplySkinProp(*owner, *interactee);
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Placed_On_Character")
      .Add("Entity", isLeftHand ? "L_Hand" : "R_Hand")
      .Add("Object", interactee->Owner().Name())
      .Send();
  return true;
}

// The texture type is tested before the colour type, and RevertSkinProp tests in the same order,
// so what is undone matches what was applied.
void CharacterHand::ApplySkinProp(CharacterBehaviour& owner, IObject& held) {
  if (auto* textured = dynamic_cast<Core::Entities::ChangeSkinTexture*>(&held)) {
    if (CharacterWeirdBehaviour* effects = owner.weirdBehaviour.Get())
      effects->ChangeSkinTexture(textured->texturedMaterial.Get(), textured->texture.Get());
  } else if (auto* tinted = dynamic_cast<Core::Entities::IOChangeSkinColor*>(&held)) {
    owner.ChangeSkinColor(tinted->skinColor);
  }
}

void CharacterHand::RevertSkinProp(CharacterBehaviour& owner, IObject& held) {
  if (dynamic_cast<Core::Entities::ChangeSkinTexture*>(&held)) {
    if (CharacterWeirdBehaviour* effects = owner.weirdBehaviour.Get()) effects->ChangeToDefault();
  } else if (dynamic_cast<Core::Entities::IOChangeSkinColor*>(&held)) {
    owner.ChangeSkinColorToOriginal();
  }
}

// The added event is raised for each placed object, also for one that names no character
// animation.
void CharacterHand::OnObjectPlacedOnHand(IObject* placed) {
  OnChildAddedCallback.Invoke();
  if (!placed || placed->characterAnimNameOnHandleByCharacter.empty()) return;
  // An earlier animation is stopped first, as two routines would both be changing layerWeight.
  if (objectAnimationRoutine) StopRoutine(objectAnimationRoutine);
  objectAnimationRoutine = StartRoutine(PlayCharacterAnimation(engine::Ref<IObject>(placed)));
}

// Fades the hand's layer out by 0.1 per frame, plays the object's animation on the character,
// waits for its duration, then fades the layer back in and triggers an idle. The object can be
// destroyed during any wait, so held is tested again before use.
engine::Routine CharacterHand::PlayCharacterAnimation(engine::Ref<IObject> held) {
  while (layerWeight > 0) {
    layerWeight = std::clamp(layerWeight - 0.1f, 0.0f, 1.0f);
    ApplyLayerWeight();
    co_await engine::WaitNextFrame();
  }
  if (!held) {
    objectAnimationRoutine = {};
    co_return;
  }
  if (held->disableOnCharacterInteraction) {
    held->Owner().SetActive(false);
    GetWorld().GetLog().Info("******Object disabled : " + held->Owner().Name());
    // A hidden object needs a duration of zero or more: a negative one ends the routine early,
    // before the step that shows the object again. The 5 seconds are written to the object itself
    // and stay there for later uses.
    if (held->characterAnimDurationOnHandleByCharacter < 0) held->characterAnimDurationOnHandleByCharacter = 5;
  }
  CharacterBehaviour* owner = Character();
  if (owner && owner->animator) owner->animator->Play(held->characterAnimNameOnHandleByCharacter);
  float duration = held->characterAnimDurationOnHandleByCharacter;
  // With a negative duration nothing is waited for. Clearing the handle lets IEUpdate raise the
  // weight again while the object is held.
  if (duration < 0) {
    objectAnimationRoutine = {};
    co_return;
  }
  co_await engine::WaitSeconds(duration);
  while (layerWeight < 1) {
    layerWeight = std::clamp(layerWeight + 0.1f, 0.0f, 1.0f);
    ApplyLayerWeight();
    co_await engine::WaitNextFrame();
  }
  co_await engine::WaitSeconds(0.2);
  if (held) held->Owner().SetActive(true);
  owner = Character();
  if (owner && owner->animator) owner->animator->SetTrigger(GetWorld().Rand().Range(0, 2) == 0 ? "idle" : "idle2");
  objectAnimationRoutine = {};
}

void CharacterHand::OnChildRemoved(IEntity* removed) {
  if (!removed || removed != child.Get()) return;
  // The plain pointer is taken before child is reset, because the rotation is still to be restored
  // afterwards.
  IObject* held = child.Get();
  if (CharacterBehaviour* owner = Character()) RevertSkinProp(*owner, *held);
  held->SetLocalScaleLerped({1, 1, 1});
  child.Reset();
  held->SetLocalRotation(engine::Quat::Identity());
  if (CharacterBehaviour* owner = Character()) owner->SetTriggerForRandomIdleAnim();
  OnChildRemovedCallback.Invoke();
}

engine::Routine CharacterHand::RemoveItemFromHand() {
  // A separate Ref is kept because child may be cleared or refilled during the wait, and the
  // object itself may be gone by the time it is released.
  engine::Ref<IObject> held = child;
  if (!held) co_return;
  held->SetParent(nullptr);
  if (CharacterBehaviour* owner = Character()) owner->OnObstructInteractee(held.Get());
  co_await engine::WaitSeconds(0.7);
  if (held) held->OnReleased();
}

void CharacterHand::SetActiveChild(bool status) {
  if (engine::Collider2D* collider = MainCollider()) collider->SetEnabled(status);
  if (status && hiddenChild) {
    StartRoutine(PlayPoofEffect());
    IObject* back = hiddenChild.Get();
    back->Owner().SetActive(true);
    // The hidden slot is emptied before the object goes through the normal taking path, which
    // applies its skin change again and moves it into the hand.
    hiddenChild.Reset();
    OnHandleInteractee(back);
  } else if (IObject* held = child.Get(); held && Owner().ActiveInHierarchy()) {
    StartRoutine(PlayPoofEffect());
    // An object put away stays known through hiddenChild, so ToJSON can still save it after
    // OnChildRemoved has cleared child.
    hiddenChild = held;
    held->Owner().SetActive(status);
    OnChildRemoved(held);
  }
}

// The effect is a copy without a parent, so it stays where the hand was when it began. It is
// destroyed after one second, unless something else has removed it by then.
engine::Routine CharacterHand::PlayPoofEffect() {
  auto* palette = Core::Systems::Palette::CharacterPalette::Current();
  auto* selector = palette ? palette->animationSelector.Get() : nullptr;
  engine::ParticleSystem* poof = selector ? selector->poofEffect.Get() : nullptr;
  if (!poof) co_return;
  engine::SceneObject* copy =
      GetWorld().Instantiate(poof->Owner(), nullptr, transform().Position(), engine::Quat::Identity());
  if (!copy) co_return;
  engine::Ref<engine::SceneObject> made(copy);
  copy->SetActive(true);
  if (auto* particles = copy->GetComponent<engine::ParticleSystem>()) particles->Play();
  co_await engine::WaitSeconds(1);
  if (engine::SceneObject* still = made.Get()) GetWorld().Destroy(still);
}

nlohmann::ordered_json CharacterHand::ToJSON(nlohmann::ordered_json node) {
  // The held object takes precedence over a hidden one. With neither, the node is returned
  // unchanged and gets no "child" key.
  IObject* written = child ? child.Get() : hiddenChild.Get();
  if (!written) return node;
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node["child"] = written->ToJSON(nullptr);
  return node;
}

// Rebuilds the object from its template, found by the saved guid, then lets it read its own
// record. A node without a "child" object leaves the hand as it is; an empty or unknown guid is
// logged and nothing is created.
void CharacterHand::FromJSON(const nlohmann::json& node) {
  if (!node.is_object()) return;
  auto record = node.find("child");
  if (record == node.end() || !record->is_object()) return;
  auto guidNode = record->find("guid");
  std::string guid = guidNode != record->end() && guidNode->is_string() ? guidNode->get<std::string>() : std::string();
  AssetLoader* loader = AssetLoader::Instance();
  IObject* templ = !guid.empty() && loader ? loader->LoadAssetByGUID<IObject>(guid) : nullptr;
  if (!templ) {
    GetWorld().GetLog().Info(guid + " Not found \n JSON : " + node.dump());
    return;
  }
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), nullptr, ReadPosition(*record), engine::Quat::Identity());
  IObject* restored = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!restored) return;
  // The copy takes the template's name, which the placement event then reports.
  copy->SetName(templ->Owner().Name());
  restored->SetISystem(GetISystem());
  // The flag must be up while OnHandleInteractee runs, and it is lowered whether or not the object
  // was taken, so that later objects move into the hand normally.
  callingFromJSON = true;
  restored->FromJSON(*record);
  bool taken = OnHandleInteractee(restored);
  callingFromJSON = false;
  if (taken) return;
  // A hand that cannot take it back leaves the object to the room rather than losing it.
  restored->SetParent(nullptr);
  restored->OnReleased();
}

}  // namespace Core::Entities::Character_2
