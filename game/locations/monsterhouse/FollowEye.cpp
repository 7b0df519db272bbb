/*
 * Runs an eye: each update counts toward the next blink and then moves the pupil toward the last
 * pointer position. The blink is a routine of its own that shows the closed eye for the length of
 * its animation, so the pupil can keep moving meanwhile. With no pointer event yet, or after the
 * finger is lifted, the pupil stays where it is.
 */
#include "game/locations/monsterhouse/FollowEye.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Fablewick::DidivurAvuvo {

void FollowEye::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, radius);
  ENGINE_FIELD(v, eyeSpeed);
  ENGINE_FIELD(v, eye);
  ENGINE_FIELD(v, blink);
}

void FollowEye::Init() { isStatic = true; }

void FollowEye::IUpdate() {
  if (++counter > BlinkEvery && blink) {
    StartRoutine(Blink());
    counter = 0;
  }
  Core::Systems::InteractiveSystem* hub = GetISystem();
  Core::Systems::IInputSystem* input = hub ? hub->iInputSystem() : nullptr;
  const Core::Systems::IInputSystem::PointerEvent* last = input ? input->LastPointerEvent() : nullptr;
  engine::SceneObject* pupil = eye.Get();
  if (!pupil || !last || last->status == Core::Systems::TouchStatus::Up) return;
  const engine::Vec3 centre = transform().Position();
  engine::Vec2 d = last->currentWorldPos - engine::Vec2{centre.x, centre.y};
  const float length = d.Length();
  if (length > radius) d = length > 0.00001f ? d * (1 / length) : engine::Vec2{};
  const engine::Vec3 now = pupil->transform().Position();
  const engine::Vec2 target = engine::Vec2{centre.x, centre.y} + d * radius;
  // eyeSpeed is a distance per update, not per second: at 0.1 a pupil half a unit from its target
  // needs about five updates.
  const engine::Vec2 step = engine::Vec2::MoveTowards({now.x, now.y}, target, eyeSpeed);
  pupil->transform().SetPosition({step.x, step.y, now.z});
}

engine::Routine FollowEye::Blink() {
  engine::Ref<engine::SceneObject> closed = blink;
  if (!closed) co_return;
  closed->SetActive(true);
  // Read once and kept for later blinks. Without an animator clipLen stays -1, which the clamp
  // below turns into a wait of 0 seconds.
  if (clipLen < 0)
    if (auto* animator = closed->GetComponent<engine::Animator>()) clipLen = animator->GetCurrentStateInfo(0).length;
  const float seconds = std::max(clipLen, 0.f);
  co_await engine::WaitSeconds(seconds);
  // Tested again because the object may be gone after the wait.
  if (closed) closed->SetActive(false);
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::FollowEye, "FollowEye");
