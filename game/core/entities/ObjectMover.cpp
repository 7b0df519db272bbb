/*
 * Moves an object over several frames with routines that write its position, or places it directly
 * when it is not active. MoveTo starts an eased Move and records its parameters, which FinishMove
 * uses to jump to the end early. DropTo chooses between such a move and the bouncing Fall by the
 * height of the drop. Before a new move or fall starts, the routine held in the object's
 * moveRoutine is stopped, because two at once would both write the position.
 */
#include "game/core/entities/ObjectMover.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/util/Vector3Extension.h"

namespace Core::Entities {

void ObjectMover::MoveTo(engine::Vec3 target, std::shared_ptr<Library::LerpFunction> description, bool isLocal) {
  IObject& o = object_;
  if (!o.IsActiveAndEnabled()) {
    if (isLocal) o.SetLocalPosition(target);
    else o.SetPosition(target);
    return;
  }
  // z jumps to the target before the first step and Move then leaves it alone, so only x and y are
  // eased.
  if (isLocal) {
    engine::Vec3 p = o.LocalPosition();
    o.SetLocalPosition({p.x, p.y, target.z});
  } else {
    engine::Vec3 p = o.Position();
    o.SetPosition({p.x, p.y, target.z});
  }
  if (o.moveRoutine) o.StopRoutine(o.moveRoutine);
  o.moveRoutine = {};
  // The description is copied into the record here because the next line moves the pointer into
  // the routine.
  runningMove_ = RunningMove{target, description, isLocal};
  engine::RoutineHandle started = o.StartRoutine(Move(target, std::move(description), isLocal));
  // A move that cannot start (the object went inactive on the way) leaves no handle behind.
  if (o.GetWorld().Routines().IsRunning(started)) o.moveRoutine = started;
}

void ObjectMover::FinishMove() {
  IObject& o = object_;
  if (!o.moveRoutine || !runningMove_ || !o.GetWorld().Routines().IsRunning(o.moveRoutine)) return;
  o.StopRoutine(o.moveRoutine);
  o.moveRoutine = {};
  // The record is taken out and cleared before OnFinish runs, so a callback that starts another
  // move does not get its new record wiped.
  RunningMove move = std::move(*runningMove_);
  runningMove_.reset();
  engine::Vec3 at = move.target;
  at.z = move.isLocal ? o.LocalPosition().z : o.Position().z;
  if (move.isLocal) o.SetLocalPosition(at);
  else o.SetPosition(at);
  if (move.description) move.description->OnFinish.Invoke(&o);
}

engine::Routine ObjectMover::Move(engine::Vec3 target, std::shared_ptr<Library::LerpFunction> description,
                                  bool isLocal) {
  IObject& o = object_;
  engine::Vec3 current = isLocal ? o.LocalPosition() : o.Position();
  engine::Vec3 start{current.x, current.y, target.z};
  // step is how much alpha grows per pass. Without a description it comes from the frame time,
  // read once here: 0.02 s gives 0.1, so about ten more passes after the first.
  float step = description ? description->step : 5.0f * static_cast<float>(o.GetWorld().DeltaTime());
  // Before the first frame the frame time is 0, and content may give a step of 0: either move would
  // never arrive, so it takes the default step of one frame at the target rate instead.
  if (!(step > 0)) step = 5.0f / static_cast<float>(o.GetWorld().TargetFrameRate());
  engine::EasingFunction function = description && description->function ? description->function : engine::easing::Linear;
  std::optional<float> wait = description ? description->wait : std::nullopt;
  bool sound = description && description->playGroundHitSound;
  float alpha = 0;
  while (true) {
    engine::Vec3 at = Library::Extensions::Vector3Extension::Lerp(function, start, target, alpha);
    // z went to the target when the move began; whatever sets it meanwhile (a surface stepping back
    // the older objects of its stack) stands.
    at.z = isLocal ? o.LocalPosition().z : o.Position().z;
    if (isLocal) o.SetLocalPosition(at);
    else o.SetPosition(at);
    // The sound plays once, on the first pass with alpha above 4/11 (about 0.364); with a step of
    // 0.1 that is at 0.4. That pass does not end the move: with a step of 1 the sound comes at
    // alpha 1 and the finish one pass later.
    if (sound && alpha > 4.0f / 11.0f) {
      o.PlayGroundHitSound();
      sound = false;
    } else if (alpha >= 1) {
      // The handle and the record are cleared before OnFinish, so a move started by the callback
      // keeps its own.
      o.moveRoutine = {};
      runningMove_.reset();
      if (description) description->OnFinish.Invoke(&o);
      co_return;
    }
    // With a wait, alpha grows once per wait instead of once per frame, so step and wait together
    // set the duration.
    if (wait) co_await engine::WaitSeconds(*wait);
    else co_await engine::WaitNextFrame();
    alpha += step;
  }
}

void ObjectMover::DropTo(float bottom, float z) {
  IObject& o = object_;
  engine::Vec3 target = o.PositionAfterSettingBottom(bottom);
  target.z = z;
  // An active object falls only when the vertical distance exceeds FallThreshold; otherwise it
  // takes a plain move in world coordinates.
  if (std::abs(o.Position().y - target.y) > IObject::FallThreshold && o.IsActiveAndEnabled()) {
    if (o.moveRoutine) o.StopRoutine(o.moveRoutine);
    o.moveRoutine = {};
    engine::RoutineHandle started = o.StartRoutine(Fall(target));
    if (o.GetWorld().Routines().IsRunning(started)) o.moveRoutine = started;
  } else {
    o.MoveTo(target, nullptr, false);
  }
}

// From 10 to 0: v = 0.25 gives 7.5, 0.5 gives 0, 0.75 gives 1, 0.875 gives 0.75 and 1 gives 0.
float ObjectMover::EaseOutSingleBounce(float start, float end, float v) {
  float d = end - start;
  if (v < 0.5f) return start + d * engine::easing::EaseInQuad(0, 1, 2 * v);
  float a = v < 0.75f ? engine::easing::EaseOutQuad(0, 1, (v - 0.5f) * 4) : engine::easing::EaseInQuad(1, 0, (v - 0.75f) * 4);
  // The bounce goes back towards the start: above the end on the way down, below it on the way up.
  return d <= 0 ? end + a : end - a;
}

engine::Routine ObjectMover::Fall(engine::Vec3 target) {
  IObject& o = object_;
  engine::Vec3 start = o.Position();
  bool sound = true;
  // v advances by 0.04 a frame; counted in whole steps so the fall lasts exactly 26 frames.
  for (int frame = 0;; ++frame) {
    float v = std::min(1.0f, frame * 0.04f);
    // v is 0.48 at frame 12 and 0.52 at frame 13, so the sound plays at frame 13, just after the
    // first contact.
    if (sound && v > 0.5f) {
      o.PlayGroundHitSound();
      sound = false;
    }
    // From v = 0.5 on, x gets the curve's value at 1, which is the target itself, so only y
    // bounces.
    float x = EaseOutSingleBounce(start.x, target.x, v < 0.5f ? v : 1);
    float y = EaseOutSingleBounce(start.y, target.y, v);
    o.SetPosition({x, y, target.z});
    if (v >= 1) break;
    co_await engine::WaitNextFrame();
  }
  o.moveRoutine = {};
}

engine::Routine ObjectMover::ResetPosition(float seconds) {
  IObject& o = object_;
  if (o.isStatic) {
    co_await engine::WaitNextFrame();
    co_return;
  }
  // Held as references, not raw pointers, since a renderer may be destroyed during the wait; the
  // loop after it skips those.
  std::vector<engine::Ref<engine::SpriteRenderer>> hidden;
  for (engine::SpriteRenderer* r : o.Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    r->SetEnabled(false);
    hidden.emplace_back(r);
  }
  if (engine::Collider2D* touch = o.TouchCollider()) touch->SetEnabled(false);
  if (engine::BoxCollider2D* box = o.MainCollider()) box->SetEnabled(false);
  o.SetPosition(o.StartPosition);
  co_await engine::WaitSeconds(seconds);
  for (auto& r : hidden)
    if (r) r->SetEnabled(true);
  // The colliders are looked up again because pointers taken before the wait may be stale.
  if (engine::Collider2D* touch = o.TouchCollider()) touch->SetEnabled(true);
  if (engine::BoxCollider2D* box = o.MainCollider()) box->SetEnabled(true);
  o.SetParent(nullptr);
  o.OnReleased();
}

}  // namespace Core::Entities
