/*
 * Carries what rigged characters share: bring-up, state changes, dragging, saving and timed
 * animations. InitRig finds the animator and state machine and enters "Stand". Records are read in
 * two steps: ReadRecord applies the look and keeps the parts in partsData, and ApplySavedParts
 * later hands them to the part entities and empties it. Scene placement runs the base first, then
 * lets the current state restore its pose. Taps are passed to that same state.
 */
#include "game/characters/RiggedCharacter.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SortingGroup.h"
#include "game/core/entities/IEBed.h"
#include "game/core/interaction/IState.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/StateManager.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"

namespace Core::Entities::Character_2 {

const nlohmann::json& RiggedCharacter::Member(const nlohmann::json& node, const char* key) {
  // One shared null value lets the function return a reference even when nothing is found, so
  // lookups can be nested without tests. A found member refers into node and must not outlive it.
  static const nlohmann::json absent;
  if (!node.is_object()) return absent;
  auto it = node.find(key);
  return it != node.end() ? *it : absent;
}

void RiggedCharacter::VisitRigFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, worldName);
  ENGINE_FIELD(v, animator);
  ENGINE_FIELD(v, stateManager);
  ENGINE_FIELD(v, headTransform);
  ENGINE_FIELD(v, mouthTransform);
  ENGINE_FIELD(v, eyesTransform);
  ENGINE_FIELD(v, noseTransform);
}

// --- Life ------------------------------------------------------------------------------------------

void RiggedCharacter::InitRig() {
  // A rig animator set by the content is kept; otherwise the one on the child "Rig" is used, and
  // without either the animation calls are skipped.
  if (!animator)
    if (engine::SceneObject* rig = Owner().FindChild("Rig")) animator = rig->GetComponent<engine::Animator>();
  if (!sortingGroup) sortingGroup = GetComponent<engine::SortingGroup>();
  if (engine::SortingGroup* group = sortingGroup.Get()) originalSortingOrder = group->sortingOrder;
  if (!stateManager) {
    stateManager = GetComponent<Core::StateManagement::StateManager>();
    // The state machine found here is initialised before the first state change below.
    if (stateManager) stateManager->Init();
  }
  ChangeStateTo("Stand");
}

void RiggedCharacter::ApplySavedParts(const char* kind) {
  if (!partsData.is_null() && !partsData.is_object())
    GetWorld().GetLog().Warningf("{} {}: \"parts\" is no object and is skipped", kind, Owner().Name());
  if (partsData.is_object() && !partsData.empty()) {
    std::vector<std::string> applied;
    for (Core::Entities::IEntity* part : PartEntities()) {
      // Parts are matched by object name, and one without saved data receives null. With "Hat" and
      // "Tail" saved but parts "Hat" and "Nose", "Hat" gets its data, "Nose" gets null and "Tail"
      // is logged as skipped.
      part->FromJSON(Member(partsData, part->Owner().Name().c_str()));
      applied.push_back(part->Owner().Name());
    }
    for (auto& [name, data] : partsData.items())
      if (std::find(applied.begin(), applied.end(), name) == applied.end())
        GetWorld().GetLog().Warningf("{} {}: it has no part \"{}\"; its saved data is skipped", kind, Owner().Name(),
                                     name);
  }
  // Emptied once used, so a second call does not write old data over later changes.
  partsData = nullptr;
}

void RiggedCharacter::OnRegistered() {
  PaletteObject::OnRegistered();
  OnCharacterResume();
  ReInitializeParts();
}

void RiggedCharacter::OnCharacterResume() {
  if (Core::StateManagement::StateManager* machine = stateManager.Get()) {
    // The current state is dropped first, so "Stand" is entered anew even if the character was
    // already standing.
    machine->currentState.Reset();
    ChangeStateTo("Stand");
    // Standing afresh, it lies in no bed (the sleep pose was left without its exit).
    SetCurrentBed(nullptr);
  }
  // A new value from 0 to 1 is drawn at each resume, so characters resumed together need not share
  // it.
  if (animator) animator->SetFloat("offset", GetWorld().Rand().Range(0.0f, 1.0f));
}

void RiggedCharacter::UnderwaterTilt() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub || !hub->IsUnderwaterScene) return;
  // Steps of 0.05 or shorter give no new direction, which keeps a nearly still drag from turning
  // the body about.
  if (std::hypot(move.x, move.y) > 0.05f && IsSelected()) {
    // The rotation about z that turns the up axis onto the movement.
    float degrees = std::atan2(-move.x, move.y) * 180.0f / 3.14159265f;
    // Moving right (1, 0) gives atan2(-1, 0), or -90 degrees, which turns up to the right. Moving
    // straight up gives 0 and no tilt.
    tiltRotation = engine::Quat::Euler(0, 0, degrees);
  }
  // The target falls back a tenth of the way to upright at each call, and the body then goes a
  // fifth of the way to the target. Both shares are per call, not per second, so the speed depends
  // on how often this runs. Blending quaternions shortens them, hence the normalising.
  tiltRotation = engine::Quat::Lerp(tiltRotation, engine::Quat::Identity(), 0.1f).Normalized();
  transform().SetLocalRotation(engine::Quat::Lerp(transform().LocalRotation(), tiltRotation, 0.2f).Normalized());
}

void RiggedCharacter::SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform) {
  // A character let go without a hub calls SetISystem before the base changes the parent.
  if (!newParent && !GetISystem()) IEntity::SetISystem();
  PaletteObject::SetParent(newParent, parentTransform);
}

// --- Dragging and tap ----------------------------------------------------------------------------------

void RiggedCharacter::OnMoved(engine::Vec2 step) {
  PaletteObject::OnMoved(step);
  // Kept for UnderwaterTilt, which reads the direction and length of the latest step.
  move = {step.x, step.y, 0};
  if (step.x > 0.1f || step.y > 0.1f)
    if (auto* palette = Core::Systems::Palette::CharacterPalette::Current())
      if (auto* picker = palette->animationSelector.Get()) picker->HideUI();
}

bool RiggedCharacter::OnTap(engine::Vec2, int) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub || !hub->IsPlayMode()) return false;
  if (Core::StateManagement::StateManager* machine = stateManager.Get())
    if (Core::StateManagement::IState* state = machine->currentState.Get()) state->OnTap();
  // In play mode the result is true even when no state is there to receive the tap.
  return true;
}

void RiggedCharacter::PlayGroundHitSound() { PlayHubSound("character drop"); }

void RiggedCharacter::PlayPickSound() { PlayHubSound("character pick up"); }

// --- Palette -------------------------------------------------------------------------------------------

void RiggedCharacter::PlaceInsideScene(const nlohmann::json& sceneState) {
  // The base goes first because a sitting or sleeping pose looks for its seat or bed among the
  // entities the character overlaps, so it must already be in place.
  PaletteObject::PlaceInsideScene(sceneState);
  if (Core::StateManagement::StateManager* machine = stateManager.Get())
    if (Core::StateManagement::IState* state = machine->currentState.Get())
      state->FromJSON(Member(sceneState, "CharacterState"));
}

nlohmann::json RiggedCharacter::GetSceneStateData(Core::Systems::Palette::ISystemTab* tab) {
  nlohmann::json node = PaletteObject::GetSceneStateData(tab);
  if (Core::StateManagement::StateManager* machine = stateManager.Get())
    if (Core::StateManagement::IState* state = machine->currentState.Get()) node["CharacterState"] = state->ToJSON();
  return node;
}

void RiggedCharacter::SimulateInteractionWith(Core::Entities::IEntity* place) {
  // The restored character goes through the ordinary pick-up and hand-over instead of having its
  // pose set directly, so the place can still refuse it.
  OnSelected();
  // The pick-up lifted it to the drag depth: a place that no longer takes it (another sleeper is in
  // the bed) must not leave it hanging there, so it is let go like any dropped character.
  if (!OnHandleInteractor(place)) OnReleased();
}

// --- States and bed --------------------------------------------------------------------------------------

void RiggedCharacter::ChangeStateTo(const std::string& name) {
  if (Core::StateManagement::StateManager* machine = stateManager.Get()) machine->SetState(name);
}

void RiggedCharacter::ChangeBehaviour(int kind) {
  if (animator) animator->Play(kind == 1 ? "crying" : "");
}

Core::Entities::IEBed* RiggedCharacter::currentBed() const { return currentBed_.Get(); }

void RiggedCharacter::SetCurrentBed(Core::Entities::IEBed* bed) { currentBed_ = bed; }

// --- Record --------------------------------------------------------------------------------------------------

nlohmann::ordered_json RiggedCharacter::RecordHead(nlohmann::ordered_json node) {
  // Members already in the node are kept unless they share a key written below; anything but an
  // object is replaced by an empty one.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  const engine::Vec3 p = transform().Position();
  const engine::Quat r = transform().Rotation();
  node["name"] = Category + "/" + Owner().Name();
  node["path"] = path;
  node["guid"] = templateGuid;
  node["pos"] = {p.x, p.y, p.z};
  node["rot"] = {r.x, r.y, r.z, r.w};
  nlohmann::ordered_json written = nlohmann::ordered_json::object();
  // Parts are stored by object name, so the names must be unique within one character, or the
  // later part replaces the earlier. A part whose ToJSON gives null gets no entry.
  for (Core::Entities::IEntity* part : PartEntities())
    if (nlohmann::ordered_json data = part->ToJSON(nullptr); !data.is_null()) written[part->Owner().Name()] = std::move(data);
  node["parts"] = std::move(written);
  return node;
}

void RiggedCharacter::ReadRecord(const nlohmann::json& node, const char* kind) {
  if (!node.is_object()) {
    // A null record means nothing was saved and passes silently; any other value that is not an
    // object is logged.
    if (!node.is_null()) GetWorld().GetLog().Warningf("{} {}: its record is no object and is skipped", kind, Owner().Name());
    return;
  }
  const nlohmann::json& savedParts = Member(node, "parts");
  // The parts wait here until ApplySavedParts runs. A record without "parts" leaves data that is
  // already waiting untouched.
  if (!savedParts.is_null()) partsData = savedParts;
  ReadLook(Member(node, "wearables"), Member(node, "skin"));
}

void RiggedCharacter::ApplyCustomizableData(const std::string& guid, const nlohmann::json& data) {
  customizedGuid = guid;
  ReadLook(Member(data, "wearables"), Member(data, "skin"));
  // Comes after ReadLook, so the touch collider ends at scale 1 whatever the look did to it.
  if (engine::Collider2D* touch = TouchCollider()) touch->transform().SetLocalScale({1, 1, 1});
}

// --- Head-wear extras ----------------------------------------------------------------------------------------

void RiggedCharacter::HandleHeadwearExtras(const std::vector<CharacterExtraDecor>& extras) {
  engine::SceneObject* parent = headwearExtrasParent.Get();
  if (!parent) return;
  for (const CharacterExtraDecor& extra : extras) {
    const engine::SceneObject* templ = extra.extraToSpawn.Get();
    // An entry without a template, or whose copy fails, is skipped and the remaining extras are
    // still made.
    engine::SceneObject* copy = templ ? GetWorld().Instantiate(*templ, parent) : nullptr;
    if (copy) copy->transform().SetLocalPosition(extra.localPosition);
  }
}

void RiggedCharacter::RemoveHeadwearExtras() {
  engine::SceneObject* parent = headwearExtrasParent.Get();
  if (!parent) return;
  // Runs from the last child to the first, so that a child leaving the list does not shift those
  // still to be visited: three extras go as 2, 1, 0.
  for (int i = parent->transform().ChildCount() - 1; i >= 0; --i) {
    engine::SceneObject& extra = parent->transform().Child(i)->Owner();
    // Hidden before it is destroyed, so it does not show even if the destruction takes effect
    // later.
    extra.SetActive(false);
    GetWorld().Destroy(&extra);
  }
}

// --- Animations ------------------------------------------------------------------------------------------------

engine::Routine RiggedCharacter::RandomAnim() {
  // The loop has no end of its own; it runs until its routine is stopped, as StopRandomIdle does
  // through the handle.
  while (true) {
    co_await engine::WaitSeconds(GetWorld().Rand().Range(RandomIdleMin, RandomIdleMax));
    // The integer range leaves out its upper end, so the triggers are "Random_1" to "Random_3".
    const std::string trigger = fmt::format("Random_{}", GetWorld().Rand().Range(1, 4));
    GetWorld().GetLog().Info(Owner().Name() + " idles: " + trigger);
    if (animator) animator->SetTrigger(trigger);
  }
}

engine::Routine RiggedCharacter::PlayCharacterAnimation(std::string name, float duration) {
  return PlayAnimationThenIdle(std::move(name), duration, true);
}

engine::Routine RiggedCharacter::PlayAnimationThenIdle(std::string name, float duration, bool ownsHandle) {
  if (animator && !name.empty()) animator->Play(name);
  // A negative duration means no wait and no idle trigger, so the animation is left to play on.
  // Zero or more returns to one of the two idles after the wait, with even odds.
  if (duration >= 0) {
    co_await engine::WaitSeconds(duration);
    if (animator) animator->SetTrigger(GetWorld().Rand().Range(0, 2) == 0 ? "idle" : "idle2");
  }
  // After a timed animation the handle is emptied, so PlayPlaceAnimation does not try to stop a
  // routine that has already ended.
  if (ownsHandle) placeAnimationRoutine = {};
}

void RiggedCharacter::SetCharacterAnimation(const std::string& name, float duration) {
  // A routine still running is not stopped here and its handle is overwritten, so a caller that
  // may interrupt one must stop it first, as PlayPlaceAnimation does.
  placeAnimationRoutine = StartRoutine(PlayCharacterAnimation(name, duration));
}

void RiggedCharacter::PlayPlaceAnimation(const std::vector<std::string>& names, float duration) {
  if (names.empty()) return;
  // Without this the old routine would still fire its idle trigger: a 5 s animation replaced after
  // 3 s would cut into the new one 2 s later.
  if (placeAnimationRoutine) StopRoutine(placeAnimationRoutine);
  // The size works as the upper bound because it is left out of the draw; the test for an empty
  // list above guarantees at least one valid index.
  SetCharacterAnimation(names[GetWorld().Rand().Range(0, static_cast<int>(names.size()))], duration);
}

void RiggedCharacter::StopRandomIdle() {
  if (randomIdleRoutine) StopRoutine(randomIdleRoutine);
  // The emptied handle makes a second call do nothing.
  randomIdleRoutine = {};
}

}  // namespace Core::Entities::Character_2
