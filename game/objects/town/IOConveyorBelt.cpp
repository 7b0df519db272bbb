/*
 * Carries objects by parenting them to a holder and shifting that holder a step per frame. A drop
 * goes through OnHandleInteractee into AddIObject, MoveBelt moves the holder, and BeltMoved then
 * releases riders past an end and lets them fall. The list and the parent links together say who
 * rides, so changes should go through AddIObject and RemoveIObject, which update both. Init has to
 * come first, as it turns level into the world height that drops aim at.
 */
#include "game/objects/town/IOConveyorBelt.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Easing.h"
#include "game/bases/common/HeldRecords.h"
#include "game/bases/locations/Airport2_ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/util/Utilities.h"
#include "game/core/util/Vector3Extension.h"
#include "game/objects/town/IEMovingConveyorBelt.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOConveyorBelt, "IOConveyorBelt");

namespace {
// Dropped characters and chairs take the table path: they are not parented to the holder or listed
// as riders.
bool StandsOnBelt(const IObject& obj) { return obj.id == Core::ID::CHARACTER || obj.id == Core::ID::CHAIR; }
}  // namespace

void IOConveyorBelt::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, level);
  ENGINE_FIELD(v, contents);
  ENGINE_FIELD(v, anim);
  ENGINE_FIELD(v, lightAnim);
  ENGINE_FIELD(v, isOn);
}

engine::Transform& IOConveyorBelt::Holder() { return contents ? contents->transform() : transform(); }

void IOConveyorBelt::Init() {
  IObject::Init();
  id = Fablewick::Airport2::Airport2_ID::CONVEYOR_BELT;
  beltAnim = GetComponent<engine::Animator>();
  minBottom = Bottom();
  if (contents) {
    contents->transform().SetLocalPosition({0, 0, -0.01f});
    for (IObject* rider : Utilities::GetImmediateIEntities<IObject>(contents->transform())) AddIObject(rider);
  }
  movingBelt = Owner().GetComponentInChildren<IEMovingConveyorBelt>();
  // With a top at 1.5 and a level of 0.2 riders rest at 1.7. A second run would add the top again.
  level += Top();
}

void IOConveyorBelt::IUpdate() {
  // The step is per frame and not scaled by time: at 60 frames a second the belt covers 3 units a
  // second.
  if (isOn) MoveBelt(StepPerFrame);
  IObject::IUpdate();
}

IObject* IOConveyorBelt::OnPointerDown(engine::Vec2, int) { return nullptr; }
IObject* IOConveyorBelt::OnPointerDrag(engine::Vec2, int) { return nullptr; }
IObject* IOConveyorBelt::OnPointerUp(engine::Vec2, int) { return nullptr; }

void IOConveyorBelt::SwitchOn(IObject& obj) {
  // Only an object at or left of the belt's own x sets "on".
  if (transform().Position().x >= obj.Position().x)
    if (engine::Animator* a = anim.Get()) a->SetBool("on", true);
}

void IOConveyorBelt::PlayLights(const char* state) {
  if (engine::Animator* a = beltAnim.Get()) a->Play(state);
  if (engine::Animator* a = lightAnim.Get()) a->Play(state);
}

void IOConveyorBelt::AddIObject(IObject* obj) {
  if (!obj) return;
  GetWorld().GetLog().Info("Parent=" + Library::Extensions::Vector3Extension::ToString(transform().Position(), false) +
                           "...Child=" + Library::Extensions::Vector3Extension::ToString(obj->Position(), false));
  SwitchOn(*obj);
  PlayLights("anim1");
  // The belt is the logical parent, which BeltMoved checks, while the holder's transform is the
  // one that carries the object.
  obj->SetParent(this, &Holder());
  // Read after the parenting, so the depth set to 0 is relative to the holder.
  engine::Vec3 local = obj->LocalPosition();
  obj->SetLocalPosition({local.x, local.y, 0});
  if (engine::Collider2D* touch = obj->TouchCollider()) touch->SetEnabled(false);
  // An object added twice keeps its first place, so the list has no duplicates.
  if (std::none_of(list.begin(), list.end(), [obj](const engine::Ref<IObject>& r) { return r.Get() == obj; }))
    list.emplace_back(obj);
}

void IOConveyorBelt::RemoveIObject(IObject* obj) {
  if (!obj) return;
  obj->SetParent(nullptr);
  if (engine::Collider2D* touch = obj->TouchCollider()) touch->SetEnabled(true);
  // Entries whose object is gone are swept out too; otherwise they would keep the list from
  // becoming empty and the lights on.
  std::erase_if(list, [obj](const engine::Ref<IObject>& r) { return !r || r.Get() == obj; });
  if (list.empty()) {
    if (engine::Animator* a = anim.Get()) {
      a->SetBool("on", false);
      a->SetTrigger("off");
    }
    PlayLights("anim0");
  }
}

bool IOConveyorBelt::HandleAsTable(IObject* obj) {
  // An object level with the lower edge is refused as well as one below it.
  if (obj->Bottom() <= minBottom) return false;
  engine::Vec3 target = obj->PositionAfterSettingBottom(minBottom);
  obj->MoveTo(target, Library::LerpFunction::GetLerpFunction(engine::easing::EaseOutBounce, 0.03f, std::nullopt), false);
  return true;
}

bool IOConveyorBelt::OnHandleInteractee(IObject* obj) {
  if (!obj || obj == this) return false;
  if (StandsOnBelt(*obj)) return HandleAsTable(obj);
  SwitchOn(*obj);
  AddIObject(obj);
  // Computed after AddIObject, so the height is set from where the object stands once parented.
  engine::Vec3 target = obj->PositionAfterSettingBottom(level);
  obj->MoveTo(target, Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt), false);
  return true;
}

void IOConveyorBelt::MoveBelt(float dx) {
  engine::Transform& holder = Holder();
  engine::Vec3 p = holder.Position();
  // Riders parented to the holder move along with it; their own positions are not touched here.
  holder.SetPosition({p.x + dx, p.y, p.z});
  if (IEMovingConveyorBelt* surface = movingBelt.Get()) surface->Move(dx);
  BeltMoved();
}

void IOConveyorBelt::BeltMoved() {
  // A copy is walked because RemoveIObject and the clean-up below erase from list during the loop.
  const std::vector<engine::Ref<IObject>> riders = list;
  const engine::Bounds2D belt = MainBounds();
  const float z = transform().Position().z;
  for (const engine::Ref<IObject>& ref : riders) {
    IObject* obj = ref.Get();
    // A rider whose parent changed was taken elsewhere, so it is only dropped from the list, with
    // its new parent left alone.
    if (!obj || obj->Parent() != this) {
      std::erase_if(list, [obj](const engine::Ref<IObject>& r) { return !r || r.Get() == obj; });
      continue;
    }
    // The object must be wholly past the end: on a belt from -5 to 5, its right edge below -5.2 or
    // its left edge above 5.2.
    const bool offLeft = obj->Right() < belt.min.x - EndMargin;
    const bool offRight = obj->Left() > belt.max.x + EndMargin;
    if (!offLeft && !offRight) continue;
    // Taken off before the fall, so the moving holder does not drag it along and its collider is
    // on again.
    RemoveIObject(obj);
    // Off the left end it settles at the riding height and 0.1 nearer than the belt; off the right
    // end 0.3 above the belt's lower bound and 0.1 behind.
    engine::Vec3 target = offLeft ? obj->PositionAfterSettingBottom(level) : obj->PositionAfterSettingBottom(belt.min.y + 0.3f);
    target.z = offLeft ? z - 0.1f : z + 0.1f;
    auto fall = Library::LerpFunction::GetLerpFunction(engine::easing::EaseOutBounce, 0.05f, std::nullopt);
    engine::Ref<IOConveyorBelt> self = this;
    // The release waits for the end of the fall, so it is handled where the object lands and not
    // at the belt's end.
    fall->OnFinish.Add([self](IObject* landed) {
      if (self) self->OnLanded(landed);
    });
    obj->MoveTo(target, fall, false);
  }
}

void IOConveyorBelt::OnLanded(IObject* obj) {
  if (obj) obj->OnReleased();
}

IObject* IOConveyorBelt::GetDragObject(float x, float y) {
  for (const engine::Ref<IObject>& ref : list)
    if (IObject* obj = ref.Get(); obj && obj->IsOverlapPoint({x, y})) return obj;
  return nullptr;
}

nlohmann::ordered_json IOConveyorBelt::ToJSON(nlohmann::ordered_json node) {
  node = IObject::ToJSON(std::move(node));
  // A base record that is not an object cannot take the "children" key and is passed on unchanged.
  if (!node.is_object()) return node;
  node["children"] = HeldRecords::Write(*this, list);
  return node;
}

void IOConveyorBelt::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  HeldRecords::Read(*this, node, [this](IObject& rider) {
    // AddIObject reparents the rider and sets its depth to 0, so the return to the recorded pose
    // has to follow it.
    AddIObject(&rider);
    rider.ReturnToRecordPose();
  });
}

}  // namespace Core::Entities
