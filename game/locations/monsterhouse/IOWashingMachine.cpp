/*
 * Runs a washing machine whose door follows the tap state of IOSimpleTap. Each tap goes to the
 * base first, and TryPlayAnimation then acts on the state it finds: open shows the still picture
 * and the holder, closed with laundry starts the Wash routine. That routine waits for the
 * animation and calls OnTap itself, so the door opens along the same path as for a player. Saving
 * and loading pass the holder's record along with the machine's own.
 */
#include "game/locations/monsterhouse/IOWashingMachine.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/locations/monsterhouse/IEClothsHolder.h"

namespace Fablewick::DidivurAvuvo {

namespace {

// A named child of the machine, or none with a log line: that part's steps are skipped.
engine::SceneObject* Part(engine::SceneObject& machine, const char* name) {
  engine::SceneObject* part = machine.FindChild(name);
  if (!part) machine.GetWorld().GetLog().Warningf("{}: no child \"{}\"; its steps are skipped", machine.Name(), name);
  return part;
}

void SetActive(const engine::Ref<engine::SceneObject>& part, bool on) {
  if (engine::SceneObject* object = part.Get()) object->SetActive(on);
}

}  // namespace

void IOWashingMachine::Init() {
  id = DidivurAvuvo_ID::WASHING_MACHINE;
  if (engine::SceneObject* found = Part(Owner(), "clothsHolder")) holder = found->GetComponent<IEClothsHolder>();
  animMachine = Part(Owner(), "AnimMachine");
  machinStatic = Part(Owner(), "ImageMachine");
  // The holder takes nothing at first; its box is switched on when TryPlayAnimation finds the door
  // open.
  if (IEClothsHolder* h = holder.Get())
    if (engine::BoxCollider2D* main = h->MainCollider()) main->SetEnabled(false);
  if (engine::SceneObject* a = animMachine.Get()) anim = a->GetComponent<engine::Animator>();
}

bool IOWashingMachine::OnTap(engine::Vec2 point, int pointerId) {
  IOSimpleTap::OnTap(point, pointerId);
  // Has to follow the base call, since it reads the currentState that the tap leaves behind.
  TryPlayAnimation(point, pointerId);
  return true;
}

void IOWashingMachine::SetTouchable(bool on) {
  // Both colliders are switched together, so the machine is neither tapped nor used as a drop
  // target during a wash.
  if (engine::BoxCollider2D* main = MainCollider()) main->SetEnabled(on);
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(on);
}

void IOWashingMachine::TryPlayAnimation(engine::Vec2 point, int pointerId) {
  IEClothsHolder* h = holder.Get();
  engine::BoxCollider2D* holderBox = h ? h->MainCollider() : nullptr;
  if (currentState != 0) {
    // This branch also undoes a wash: the still picture and the holder come back, and the
    // animation is hidden.
    if (holderBox) holderBox->SetEnabled(true);
    SetActive(machinStatic, true);
    if (h) h->Owner().SetActive(true);
    SetActive(animMachine, false);
    return;
  }
  // The box goes off even when there is nothing to wash, because a closed machine takes no
  // laundry.
  if (holderBox) holderBox->SetEnabled(false);
  if (!h || !h->IsOccupied()) return;
  SetActive(animMachine, true);
  SetActive(machinStatic, false);
  // The holder is hidden during the wash, and the open branch above shows it again.
  h->Owner().SetActive(false);
  if (engine::Animator* washing = anim.Get()) washing->Play("washinMachineAnim");
  // Blocked before the routine starts, so no tap can change the state while the wash waits.
  SetTouchable(false);
  StartRoutine(Wash(point, pointerId));
}

engine::Routine IOWashingMachine::Wash(engine::Vec2 point, int pointerId) {
  float length = 0;
  // Without an animator the length is 0, and the door opens after a wait of 0 seconds.
  if (engine::Animator* washing = anim.Get()) length = washing->GetCurrentStateInfo(0).length;
  co_await engine::WaitSeconds(length);
  OnTap(point, pointerId);
  // With an animation of 3 seconds the door opens at 3 and touches count again at 3.5, so a late
  // tap does not shut it at once.
  co_await engine::WaitSeconds(AfterWash);
  SetTouchable(true);
}

bool IOWashingMachine::OnObstructInteractee(Core::Entities::IObject* interactee) {
  Core::Entities::IOChair::DropAtFoot(*this, interactee);
  // False whatever DropAtFoot answered, unlike a plain obstacle that passes its answer on.
  return false;
}

nlohmann::ordered_json IOWashingMachine::ToJSON(nlohmann::ordered_json node) {
  node = IOSimpleTap::ToJSON(std::move(node));
  // The key is written only when there is a holder and the base record is an object.
  if (IEClothsHolder* h = holder.Get(); h && node.is_object()) node["clothsHolder"] = h->ToJSON(nullptr);
  return node;
}

void IOWashingMachine::FromJSON(const nlohmann::json& node) {
  IOSimpleTap::FromJSON(node);
  IEClothsHolder* h = holder.Get();
  auto saved = node.is_object() ? node.find("clothsHolder") : node.end();
  // A record without the key, or one that is not an object, leaves the holder as it is.
  if (!h || saved == node.end()) return;
  // The holder gets the machine's system first, so that it is set by the time the record is read.
  h->SetISystem(GetISystem());
  h->FromJSON(*saved);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOWashingMachine, "IOWashingMachine");
