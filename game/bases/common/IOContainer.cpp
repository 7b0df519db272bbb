/*
 * Takes dropped props in, keeps them under the slot and saves them with the container. A drop
 * passes the size and edge tests in Fits, is parented under the slot, moves to the slot's line and
 * is appended to Child; loading goes through Hang instead, with no fit test and no move. The
 * contents are thus recorded twice: Child serves presses and saving, while the slot's own child
 * list sets the depth order. Objects destroyed in place leave empty entries in Child, which are
 * swept before a drop or a load.
 */
#include "game/bases/common/IOContainer.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IOContainer::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, MatchWidth);
  ENGINE_FIELD(v, MatchHeight);
  ENGINE_FIELD(v, MatchArea);
  ENGINE_FIELD(v, pickSound);
  ENGINE_FIELD(v, dropSound);
  ENGINE_FIELD(v, slot);
}

void IOContainer::Init() {
  IObject::Init();
  // A static container is never picked up, so its sound keys stay as the content gave them.
  if (isStatic) return;
  pickSound = SoundKey(pickSound, "book impact");
  dropSound = SoundKey(dropSound, "light object drop impact");
}

engine::SceneObject& IOContainer::Slot() { return slot ? *slot.Get() : Owner(); }

bool IOContainer::Fits(IObject& object) {
  engine::Collider2D* finder = object.InteracteeCollider();
  // An object without an interactee collider has no box to measure and is refused.
  if (!finder) return false;
  const engine::Bounds2D box = finder->Bounds();
  const float width = box.max.x - box.min.x, height = box.max.y - box.min.y;
  if (MatchHeight && Height() < height) return false;
  if (MatchWidth && Width() < width) return false;
  if (MatchArea && Width() * Height() < width * height) return false;
  // The edges are tested where the object was dropped, whatever the Match flags say. With edges at
  // 0 and 4, a box from 1 to 3 is taken, while one from 3 to 5 is refused although it is only 2
  // wide. Height has no such position test.
  return box.min.x >= Left() && box.max.x <= Right();
}

void IOContainer::ForgetDestroyed() {
  std::erase_if(Child, [](const engine::Ref<IObject>& held) { return !held; });
}

bool IOContainer::OnHandleInteractee(IObject* interactee) {
  ForgetDestroyed();
  if (!interactee || interactee == this || !Fits(*interactee)) return false;
  engine::SceneObject& hanger = Slot();
  // Read before the object is moved. With the top at 3, a bottom at 2.5 counts as inside and
  // glides in linearly; a bottom at 3 or higher drops in with a bounce.
  const bool fromInside = interactee->Bottom() < Top();
  interactee->SetParent(this, &hanger.transform());
  engine::Vec3 local = interactee->LocalPosition();
  interactee->SetLocalPosition({local.x, local.y, 0});
  const engine::Vec3 slotAt = hanger.transform().Position();
  engine::Vec3 target = interactee->PositionAfterSettingBottom(slotAt.y);
  // The computed target only settles the bottom on the slot's line; the depth comes from the slot.
  target.z = slotAt.z;
  const float dt = static_cast<float>(GetWorld().DeltaTime());
  interactee->MoveTo(target,
                     fromInside ? Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 5 * dt, std::nullopt)
                                : Library::LerpFunction::GetLerpFunction(engine::easing::EaseOutBounce, dt, std::nullopt),
                     false);
  Child.emplace_back(interactee);
  // The newest keeps its depth; each older one steps back a little so the newest shows in front.
  int k = 0;
  // Walks from the last child to the first, over everything under the slot. The step is added to
  // the depth each child already has: after a third arrival the newest gets 0, the second 0.0001
  // more and the oldest 0.0002 more.
  const auto& hung = hanger.Children();
  for (auto it = hung.rbegin(); it != hung.rend(); ++it, ++k) {
    engine::Vec3 at = (*it)->transform().Position();
    (*it)->transform().SetPosition({at.x, at.y, at.z + static_cast<float>(k) * 0.0001f});
  }
  return true;
}

void IOContainer::OnChildRemoved(IEntity* removed) {
  std::erase_if(Child, [removed](const engine::Ref<IObject>& held) { return !held || held.Get() == removed; });
}

IObject* IOContainer::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (isStatic) return nullptr;
  for (const auto& held : Child)
    if (held && held->IsOverlapPoint(point)) return nullptr;
  IObject* owner = IObject::OnPointerDown(point, pointerId);
  // The sound depends on the base class accepting the press, so a refused pick-up stays silent.
  if (owner) PlayOneShot(pickSound, 1);
  return owner;
}

void IOContainer::PlayGroundHitSound() {
  PlayOneShot(dropSound, 1);
}

nlohmann::ordered_json IOContainer::ToJSON(nlohmann::ordered_json node) {
  // A held object is asked for its record with a null node, so anything that is not an object
  // becomes an empty one before keys are set.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  nlohmann::ordered_json children = nlohmann::ordered_json::array();
  engine::Transform* hanger = &Slot().transform();
  for (const auto& held : Child) {
    IObject* object = held.Get();
    // Child may still list an object that is gone or now hangs elsewhere; only those directly
    // under the slot belong in this record.
    if (!object || &object->Owner() == &Owner() || object->transform().Parent() != hanger) continue;
    nlohmann::ordered_json record = object->ToJSON(nullptr);
    if (record.is_object() && record.contains("guid")) children.push_back(std::move(record));
  }
  node["children"] = std::move(children);
  return node;
}

void IOContainer::Hang(IObject* object) {
  if (!object) return;
  object->SetParent(this, &Slot().transform());
  // Hanging the same object twice keeps a single entry, so it is saved once.
  if (std::none_of(Child.begin(), Child.end(), [object](const auto& held) { return held.Get() == object; }))
    Child.emplace_back(object);
}

void IOContainer::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  ForgetDestroyed();
  auto children = node.is_object() ? node.find("children") : node.end();
  // A record without "children" is normal and passes silently; only a value of the wrong type, or
  // no interactive system to build with, is logged.
  if (children == node.end()) return;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!children->is_array() || !hub) {
    GetWorld().GetLog().Warningf("{}: the saved \"children\" are no list; the container stays empty", Owner().Name());
    return;
  }
  for (const nlohmann::json& record : *children) {
    IObject* object = record.is_object() ? hub->GenerateIObject(record) : nullptr;
    if (!object) {
      GetWorld().GetLog().Warningf("{}: a saved child is skipped: {}", Owner().Name(), record.dump());
      continue;
    }
    // Hung first, so the record is read with the slot already as parent. A container held inside
    // this one restores its own children in the same call.
    Hang(object);
    object->FromJSON(record);
  }
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOContainer, "IOContainer");
