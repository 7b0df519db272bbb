/*
 * Opens on a tap, releases the object it holds into the room and destroys itself; while closed it
 * also saves and rebuilds that object. OnTap starts DelayAnim, which starts ShowObject, about 0.6
 * s in all. The flag opening_ bars a second run from the first tap on, and opened_ marks the point
 * from which the object is no longer the box's to save.
 */
#include "game/objects/town/GiftBox.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/locations/Airport2_ID.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"

using Core::Entities::IObject;

void GiftBox::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, PoofAnim);
  ENGINE_FIELD(v, giftObj);
}

void GiftBox::Init() {
  IOSimpleTap::Init();
  id = Fablewick::Airport2::Airport2_ID::FOOD;
  onReleaseFilter.AddInteractors(
      {Core::ID::GROUNDSURFACE, Fablewick::Airport2::Airport2_ID::CONVEYOR_BELT, Core::ID::DUSTBIN});
}

bool GiftBox::OnTap(engine::Vec2, int) {
  // Later taps are answered as handled but start nothing, so the toy is released only once.
  if (opening_ || opened_) return true;
  opening_ = true;
  engine::SceneObject* toy = giftObj.Get();
  if (!toy) GetWorld().GetLog().Infof("{}: opens empty", Owner().Name());
  StartRoutine(DelayAnim(toy));
  return true;
}

engine::Routine GiftBox::DelayAnim(engine::Ref<engine::SceneObject> toy) {
  co_await engine::WaitSeconds(0.5);
  if (engine::SceneObject* puff = PoofAnim.Get())
    if (auto* animator = puff->GetComponent<engine::Animator>()) animator->Play("anim0");
  StartRoutine(ShowObject(toy));
}

engine::Routine GiftBox::ShowObject(engine::Ref<engine::SceneObject> toy) {
  co_await engine::WaitSeconds(0.1);
  // With no toy this part is passed over, and the box still counts as opened and is destroyed.
  if (engine::SceneObject* shown = toy.Get()) {
    shown->SetActive(true);
    if (auto* object = shown->GetComponent<IObject>()) {
      if (!object->GetISystem()) object->SetISystem(GetISystem());
      // Handed to the room as an entity, so that the box is told it left and the room saves it.
      object->SetParent(nullptr);
      const engine::Vec3 at = object->Position();
      // Keeps x and y and changes only the depth, so the toy appears where it lay in the box.
      object->SetPosition({at.x, at.y, -0.2f});
      // Landed where it shows, so that the room saves the place a rebuild gives it again.
      object->OnReleased();
      GetWorld().GetLog().Infof("{}: {} is out", Owner().Name(), shown->Name());
    }
  }
  // The reference is cleared and the flag set before the delayed Destroy, so a save during that
  // last 0.1 s does not record the toy a second time.
  giftObj.Reset();
  opened_ = true;
  GetWorld().Destroy(&Owner(), 0.1);
}

nlohmann::ordered_json GiftBox::ToJSON(nlohmann::ordered_json node) {
  // An opened box returns the node unchanged, without even the base class's record.
  if (opened_) return node;
  node = IOSimpleTap::ToJSON(std::move(node));
  if (engine::SceneObject* toy = giftObj.Get())
    if (auto* object = toy->GetComponent<IObject>()) {
      nlohmann::ordered_json record = object->ToJSON(nullptr);
      // A toy whose record has no guid is left out of the box's record.
      if (record.is_object() && !record.value("guid", "").empty()) node["giftObj"] = std::move(record);
    }
  return node;
}

void GiftBox::FromJSON(const nlohmann::json& node) {
  // Without a saved toy the box keeps the one it was built with.
  if (!node.is_object() || !node.contains("giftObj")) return;
  // The old toy goes before the saved one is made, so the box does not hold two. It goes even if
  // the rebuild then fails, which is why the box opens empty in that case.
  if (engine::SceneObject* old = giftObj.Get()) GetWorld().Destroy(old);
  giftObj.Reset();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  const nlohmann::json& record = node["giftObj"];
  IObject* toy = hub && record.is_object() ? hub->GenerateIObject(record) : nullptr;
  if (!toy) {
    GetWorld().GetLog().Warningf("{}: its saved toy cannot be rebuilt; it opens empty", Owner().Name());
    return;
  }
  toy->FromJSON(record);
  toy->SetParent(this);
  toy->ReturnToRecordPose();
  giftObj = &toy->Owner();
  // Hidden inside the box until ShowObject activates it.
  toy->Owner().SetActive(false);
}

ENGINE_REGISTER_TYPE(GiftBox, "GiftBox");
