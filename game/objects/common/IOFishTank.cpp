/*
 * Takes objects dropped within the tank's sides and bottom and lets each swim back and forth in a
 * routine of its own. Set-up fixes the swimming limits, the drop handler parents the fish and
 * starts Swim, and a removal hands the fish list and the routine list to HeldRecords::Forget.
 * Saving writes the held fish as children, and loading rebuilds them.
 */
#include "game/objects/common/IOFishTank.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IOFishTank::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, localZ);
  ENGINE_FIELD(v, time);
  ENGINE_FIELD(v, areaLimit);
  ENGINE_FIELD(v, waterSprites);
}

void IOFishTank::Init() {
  IObject::Init();
  id = Core::ID::FISHTANK;
  engine::BoxCollider2D* water = areaLimit ? areaLimit.Get() : MainCollider();
  if (!water) return;
  const engine::Bounds2D box = water->Bounds();
  const float centre = (box.min.x + box.max.x) / 2, half = (box.max.x - box.min.x) / 2;
  // A box from x -3 to 5 has its centre at 1 and a half width of 4, which gives limits -3 and 5.
  // They are measured here and not in Swim, so they do not follow a tank moved afterwards.
  leftLimit = centre - half;
  rightlimit = centre + half;
}

bool IOFishTank::OnHandleInteractee(IObject* interactee) {
  HeldRecords::Forget(child, swimRoutines, *this, nullptr);
  if (!interactee || interactee == this) return false;
  // The top is not checked, so an object may stick out above the tank. One that crosses a side or
  // the bottom is moved level with the tank's bottom and not taken.
  if (interactee->Left() < Left() || interactee->Right() > Right() || interactee->Bottom() < Bottom()) {
    engine::Vec3 floor = interactee->PositionAfterSettingBottom(Bottom());
    floor.z = transform().Position().z - 0.5f;
    interactee->MoveTo(floor, nullptr, false);
    return false;
  }
  interactee->SetParent(this);
  // Object and routine are appended together, so the same index in both lists belongs to the same
  // fish.
  child.emplace_back(interactee);
  swimRoutines.push_back(StartRoutine(Swim(engine::Ref<IObject>(interactee))));
  return true;
}

engine::Routine IOFishTank::Swim(engine::Ref<IObject> fish) {
  // A time of 0 is drawn once and kept in the tank's field, so later fish share it.
  if (time == 0) time = GetWorld().Rand().Range(2.5f, 5.f);
  IObject* f = fish.Get();
  if (!f) co_return;
  auto* kind = dynamic_cast<IOFishes*>(f);
  const float speed = kind ? kind->speedLimit : 1;
  const bool leftFirst = kind && kind->isLeftFaced;
  const float depth = transform().TransformPoint({0, 0, localZ}).z;
  engine::Vec3 start = f->Position();
  start.z = depth;
  // Legs stop half a unit short of the limits: with -3 and 5 a fish shuttles between -2.5 and 4.5,
  // after a first leg from where it was dropped.
  engine::Vec3 end{leftFirst ? leftLimit + 0.5f : rightlimit - 0.5f, start.y, depth};
  float back = leftFirst ? rightlimit - 0.5f : leftLimit + 0.5f;
  float facing = 1;
  f->SetLocalScaleLerped({1, 1, 1});
  float t = 0;
  bool turned = false;
  while ((f = fish.Get())) {
    // t gains 0.5 per second, so at speed 1 the fish arrives after 2 s; with time 3 it turns after
    // about 6 s and rests at the end in between. The frame after a turn starts the new leg at 0.
    if (turned) t = 0;
    else t += static_cast<float>(GetWorld().DeltaTime()) * 0.5f;
    turned = false;
    f->SetPosition(engine::Vec3::Lerp(start, end, std::clamp(t * speed, 0.f, 1.f)));
    if (t > time) {
      facing = -facing;
      const engine::Vec3 scale = f->LocalScale();
      f->SetLocalScaleLerped({facing * std::abs(scale.x), scale.y, scale.z});
      const float oldEnd = end.x;
      start = end;
      end.x = back;
      back = oldEnd;
      turned = true;
    }
    co_await engine::WaitNextFrame();
  }
}

void IOFishTank::OnChildRemoved(IEntity* removed) { HeldRecords::Forget(child, swimRoutines, *this, removed); }

void IOFishTank::PlayOnFish(const char* state) {
  for (const auto& fish : child)
    if (fish)
      if (auto* animator = fish->Owner().GetComponentInChildren<engine::Animator>()) animator->Play(state);
}

void IOFishTank::StartAnimation() { PlayOnFish("anim1"); }

void IOFishTank::StopAnimation() { PlayOnFish("anim0"); }

void IOFishTank::ChangeColor(engine::Color color) {
  // One call is one step: at 0.02 s a frame it covers 1% of the remaining gap, so the colour
  // changes gradually over repeated calls.
  const float step = std::clamp(static_cast<float>(GetWorld().DeltaTime()) * 0.5f, 0.f, 1.f);
  for (const auto& water : waterSprites)
    if (water) water->SetColor(engine::Color::Lerp(water->GetColor(), color, step));
}

nlohmann::ordered_json IOFishTank::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  node["children"] = HeldRecords::Write(*this, child);
  return node;
}

void IOFishTank::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  HeldRecords::Forget(child, swimRoutines, *this, nullptr);
  // Rebuilding lets each fish go where it was saved, so the tank takes it again by its own rule.
  HeldRecords::Read(*this, node, [](IObject&) {});
}

void IOFishes::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, speedLimit);
  ENGINE_FIELD(v, timeLimit);
  ENGINE_FIELD(v, isLeftFaced);
}

void IOFishes::Init() {
  IOSimple::Init();
  id = Core::ID::FISHES;
  onReleaseFilter.AddInteractors({Core::ID::FISHTANK});
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOFishTank, "IOFishTank");
ENGINE_REGISTER_TYPE(Core::Entities::IOFishes, "IOFishes");
