/*
 * Carries one ball at a time through the hoop with a routine that sets its local position each
 * frame. The ball field is both the busy mark and what gets saved; OnChildRemoved clears it, which
 * frees the hoop for the next ball. The routine holds the ball by Ref and checks it again after
 * every wait, since it may be gone by then.
 */
#include "game/objects/common/IOBasketBallHoop.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IOBasketBallHoop::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, heightOffset);
  ENGINE_FIELD(v, fallHeight);
  ENGINE_FIELD(v, animator);
}

void IOBasketBallHoop::Init() {
  IObject::Init();
  id = Core::ID::BASKETBALLHOOP;
}

bool IOBasketBallHoop::OnHandleInteractee(IObject* interactee) {
  // One ball at a time: the hoop keeps and saves the one it is swallowing.
  if (!interactee || interactee == this || ball) return false;
  if (interactee->Left() < Left() || interactee->Right() > Right()) return false;
  interactee->SetPosition(transform().Position());
  interactee->SetParent(this);
  ball = interactee;
  swallowing = StartRoutine(Swallow(engine::Ref<IObject>(interactee)));
  return true;
}

// Turns the direction and blends the length separately, so the path bends round the origin. From
// (0, 1, -2) to (0, 1, 2), t = 0.5 gives (0, 2.24, 0), where a straight line would pass at height
// 1.
engine::Vec3 IOBasketBallHoop::Slerp(engine::Vec3 from, engine::Vec3 to, float t) {
  t = std::clamp(t, 0.f, 1.f);
  const float a = from.Length(), b = to.Length();
  // A zero vector has no direction to turn, so the straight line is used.
  if (a == 0 || b == 0) return engine::Vec3::Lerp(from, to, t);
  const engine::Vec3 u = from * (1 / a), w = to * (1 / b);
  // Rounding can push the dot product just past 1, where acos gives NaN; the clamp prevents that.
  const float angle = std::acos(std::clamp(engine::Vec3::Dot(u, w), -1.f, 1.f));
  const float length = a + (b - a) * t;
  // For nearly equal directions s is close to 0 and the division below would break down.
  if (angle < 1e-5f) return u * length;
  const float s = std::sin(angle);
  const engine::Vec3 direction = u * (std::sin((1 - t) * angle) / s) + w * (std::sin(t * angle) / s);
  return direction * length;
}

engine::Routine IOBasketBallHoop::Swallow(engine::Ref<IObject> taken) {
  const engine::Vec3 lift = heightOffset * 2;
  float t = 0;
  while (t <= 1) {
    // Twice the frame time makes the arc last about half a second. The last step may take t past
    // 1; Slerp clamps it, so the ball ends exactly on the end point.
    t += 2 * static_cast<float>(GetWorld().DeltaTime());
    if (IObject* b = taken.Get()) b->SetLocalPosition(Slerp({0, 1, -2}, {0, 1, 2}, t) + lift);
    else co_return;
    co_await engine::WaitNextFrame();
  }
  if (animator) animator->Play("anim1");
  IObject* b = taken.Get();
  if (!b) co_return;
  const engine::Vec3 from = b->LocalPosition();
  // Subtracting a downward vector adds fallHeight to y: from y = 1, a fallHeight of -2 ends at -1.
  const engine::Vec3 to = from - engine::Vec3{0, -1, 0} * fallHeight;
  for (t = 0; t < 1;) {
    t = std::min(1.f, t + 2 * static_cast<float>(GetWorld().DeltaTime()));
    if (!(b = taken.Get())) co_return;
    b->SetLocalPosition(engine::Vec3::Lerp(from, to, t));
    co_await engine::WaitNextFrame();
  }
  co_await engine::WaitSeconds(1);
  if (!(b = taken.Get())) co_return;
  // Cleared before the ball is unparented: OnChildRemoved stops any routine still held here, which
  // would be this one, before it reaches OnDump.
  swallowing = {};
  // Back to the room before it is thrown away: a prop that comes back would otherwise come back
  // still hanging under the hoop, where no save finds it.
  b->SetParent(nullptr);
  b->OnDump();
}

void IOBasketBallHoop::OnChildRemoved(IEntity* removed) {
  auto* leaving = dynamic_cast<IObject*>(removed);
  if (!leaving) return;
  leaving->SetLocalScale({1, 1, 1});
  if (ball.Get() != leaving) return;
  if (swallowing) StopRoutine(swallowing);
  swallowing = {};
  ball.Reset();
}

nlohmann::ordered_json IOBasketBallHoop::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  nlohmann::ordered_json held = HeldRecords::Write(*this, {ball});
  if (!held.empty()) node["child"] = std::move(held[0]);
  return node;
}

void IOBasketBallHoop::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  auto saved = node.is_object() ? node.find("child") : node.end();
  if (saved == node.end()) return;
  // Rebuilt where it was saved, the ball is let go there and lands as any dropped ball does.
  HeldRecords::Read(*this, nlohmann::json{{"children", nlohmann::json::array({*saved})}}, [](IObject&) {});
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOBasketBallHoop, "IOBasketBallHoop");
