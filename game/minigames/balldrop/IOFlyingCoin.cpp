/*
 * Turns a press and release of one pointer on the coin into a payout. The press stores the
 * pointer's id, the release must carry the same id and also land on the coin, and OnClick then
 * pays through the game and destroys the object. Both tests use the collider's place at that
 * moment, so a coin that has flown out from under a resting finger is not collected.
 */
#include "game/minigames/balldrop/IOFlyingCoin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "game/minigames/balldrop/BallDropMiniGame.h"

void IOFlyingCoin::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, rewardCoins); }

void IOFlyingCoin::OnCreate() { _miniGame = Owner().GetComponentInParent<BallDropMiniGame>(true); }

void IOFlyingCoin::OnEnable() {
  engine::Input& input = GetWorld().System<engine::Input>();
  engine::Ref<IOFlyingCoin> self(this);
  downToken_ = input.WorldPointerDown.Add([self](const engine::PointerEvent& e) {
    if (self && self->Under(e)) self->pressed_ = e.pointerId;
  });
  upToken_ = input.WorldPointerUp.Add([self](const engine::PointerEvent& e) {
    if (!self || e.pointerId != self->pressed_) return;
    // The press is forgotten before the hit test, so a release beside the coin cancels the tap.
    self->pressed_ = NoPointer;
    if (self->Under(e)) self->OnClick();
  });
}

void IOFlyingCoin::OnDisable() {
  engine::Input& input = GetWorld().System<engine::Input>();
  input.WorldPointerDown.Remove(downToken_);
  input.WorldPointerUp.Remove(upToken_);
  downToken_ = upToken_ = 0;
  // Dropping the stored press keeps a release after re-enabling from completing an old tap.
  pressed_ = NoPointer;
}

// Prefers the game's camera to the main one; without a camera or collider nothing counts as a hit.
bool IOFlyingCoin::Under(const engine::PointerEvent& event) const {
  engine::Camera* camera = _miniGame && _miniGame->Camera() ? _miniGame->Camera() : engine::Camera::Main(GetWorld());
  auto* collider = GetComponent<engine::Collider2D>();
  if (!camera || !collider) return false;
  const engine::Vec3 at = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0});
  return collider->OverlapPoint({at.x, at.y});
}

void IOFlyingCoin::OnClick() {
  // One payout per coin: it is gone only at the end of the frame.
  if (paid_) return;
  paid_ = true;
  if (_miniGame) _miniGame->GainCoin(rewardCoins);
  GetWorld().Destroy(&Owner());
}

ENGINE_REGISTER_TYPE(IOFlyingCoin, "IOFlyingCoin");
