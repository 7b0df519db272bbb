/*
 * Steps a washer through its states and runs a timed wash whenever it reaches state 0 with a towel
 * inside. Taps and the end of a wash both go through TryPlayAnimation, so a wash ends by taking
 * the next step. The routine WashThenStep does the waiting. The second class, an obstacle, shares
 * nothing with the washer's state.
 */
#include "game/locations/monsterhouse/IOWM.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/core/util/Utilities.h"
#include "game/locations/monsterhouse/IOTowel.h"

namespace Fablewick::DidivurAvuvo {

void IOWM::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, states);
  ENGINE_FIELD(v, animObject);
  ENGINE_FIELD(v, stillObject);
  ENGINE_FIELD(v, openColliderOffset);
  ENGINE_FIELD(v, openColliderSize);
}

void IOWM::Init() {
  id = DidivurAvuvo_ID::WASHING_MACHINE;
  if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(false);
  if (engine::SceneObject* a = animObject.Get()) anim = a->GetComponent<engine::Animator>();
  // The touch box is remembered as it was placed, because a wash overwrites it and the next return
  // to state 0 needs it back.
  if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
    closeColliderOffset = touch->Offset();
    closeColloderSize = touch->Size();
  }
}

bool IOWM::OnTap(engine::Vec2, int) {
  TryPlayAnimation();
  return true;
}

void IOWM::TryPlayAnimation() {
  ++currentState;
  if (!states.empty()) {
    // With three pictures, a step from state 2 gives 3 % 3 = 0, and only picture 0 is then shown.
    currentState %= static_cast<int>(states.size());
    for (std::size_t i = 0; i < states.size(); ++i)
      if (engine::SceneObject* s = states[i].Get()) s->SetActive(static_cast<int>(i) == currentState);
  }
  // Any other state needs no more than its picture.
  if (currentState != 0) return;
  auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider());
  if (touch) {
    // The closed box comes back before the towel check, so an empty machine at state 0 keeps it,
    // and only a wash replaces it with the open one.
    touch->SetOffset(closeColliderOffset);
    touch->SetSize(closeColloderSize);
  }
  if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(false);
  if (Utilities::GetImmediateIEntities<IOTowel>(transform()).empty()) return;
  if (touch) {
    touch->SetOffset(openColliderOffset);
    touch->SetSize(openColliderSize);
  }
  if (engine::SceneObject* still = stillObject.Get()) still->SetActive(false);
  if (engine::SceneObject* animated = animObject.Get()) animated->SetActive(true);
  if (engine::Animator* washing = anim.Get()) washing->Play("washinMachineAnim");
  // Started last, so that the animated object is active and its animation requested before the
  // routine asks for the length.
  StartRoutine(WashThenStep());
}

engine::Routine IOWM::WashThenStep() {
  float length = 0;
  // Without an animator the length stays 0 and the wait is for 0 seconds.
  if (engine::Animator* washing = anim.Get()) length = washing->GetCurrentStateInfo(0).length;
  co_await engine::WaitSeconds(length);
  // Takes the same step as a tap: with three pictures and no tap in between, from 0 to 1.
  TryPlayAnimation();
}

bool IOwashinMachinObstruct::OnObstructInteractee(Core::Entities::IObject* interactee) {
  // The answer to the drop is the one DropAtFoot gives.
  return Core::Entities::IOChair::DropAtFoot(*this, interactee);
}

void IOwashinMachinObstruct::PlayAnimationSound(const std::string& sound) { PlayOneShot(sound, 1); }

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOWM, "IOWM");
ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOwashinMachinObstruct, "IOwashinMachinObstruct");
