/*
 * Turns world pointer events into clicks by pairing a press with the release of the same pointer.
 * Start puts the state in a shared block that both listeners capture, so they never touch the
 * ColliderClick itself; Stop removes them and empties the block. Each event is tested afresh by
 * Under, which fails for an inactive owner.
 */
#include "game/minigames/common/ColliderClick.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"

namespace {
constexpr int NoPointer = -100;
}

void ColliderClick::Start(engine::Component& owner, engine::Camera* camera, Handler onClick) {
  Stop();
  listening_ = std::make_shared<Listening>();
  listening_->owner = &owner;
  listening_->camera = camera;
  listening_->onClick = std::move(onClick);
  engine::Input& input = owner.GetWorld().System<engine::Input>();
  std::shared_ptr<Listening> at = listening_;
  downToken_ = input.WorldPointerDown.Add([at](const engine::PointerEvent& e) {
    // A second pointer pressing the collider takes over; the first one's release is then ignored.
    if (at->Under(e)) at->pressed = e.pointerId;
  });
  upToken_ = input.WorldPointerUp.Add([at](const engine::PointerEvent& e) {
    if (e.pointerId != at->pressed) return;
    at->pressed = NoPointer;
    if (at->Under(e) && at->onClick) at->onClick();
  });
}

void ColliderClick::Stop() {
  if (listening_ && listening_->owner) {
    engine::Input& input = listening_->owner->GetWorld().System<engine::Input>();
    input.WorldPointerDown.Remove(downToken_);
    input.WorldPointerUp.Remove(upToken_);
  }
  // A listener that still holds the block finds no handler to call.
  if (listening_) listening_->onClick = nullptr;
  listening_.reset();
  downToken_ = upToken_ = 0;
}

bool ColliderClick::Under(const engine::PointerEvent& event) const { return listening_ && listening_->Under(event); }

bool ColliderClick::Listening::Under(const engine::PointerEvent& event) const {
  if (!owner || !owner->Owner().ActiveInHierarchy()) return false;
  engine::Camera* view = camera ? camera.Get() : engine::Camera::Main(owner->GetWorld());
  auto* collider = owner->GetComponent<engine::Collider2D>();
  // Without a camera or a collider nothing counts as hit.
  if (!view || !collider) return false;
  const engine::Vec3 at = view->ScreenToWorldPoint({event.position.x, event.position.y, 0});
  return collider->OverlapPoint({at.x, at.y});
}
