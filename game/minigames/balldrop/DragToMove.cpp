/*
 * Two components steer the cat through one target, moveTo. DragToMove handles presses that land on
 * the cat, lifting it and setting the target on drag; BallDrop_SceneTouch handles presses
 * elsewhere and copies its own target into the cat on each fixed step while held. Only
 * DragToMove's fixed step changes the cat's x, easing it toward the target, turning the art and
 * choosing the walking or standing animation. Both listen to the same world pointer events, and
 * OnCat decides which of them takes a press.
 */
#include "game/minigames/balldrop/DragToMove.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "game/minigames/balldrop/BallDropMiniGame.h"

namespace {

// Without a given camera the main one is used; with neither, the result is 0, the world's origin.
float WorldXOf(engine::World& world, engine::Camera* camera, const engine::PointerEvent& event) {
  if (!camera) camera = engine::Camera::Main(world);
  if (!camera) return 0;
  return camera->ScreenToWorldPoint({event.position.x, event.position.y, 0}).x;
}

// With no game, cat collider or camera the answer is false, so the press then counts as one on the
// play field.
bool OnCat(BallDropMiniGame* game, engine::World& world, const engine::PointerEvent& event) {
  engine::Camera* camera = game && game->Camera() ? game->Camera() : engine::Camera::Main(world);
  if (!game || !game->catCollider || !camera) return false;
  const engine::Vec3 at = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0});
  return game->catCollider->OverlapPoint({at.x, at.y});
}

// Covers a share of the remaining distance, so the cat slows as it arrives: with a step of 0.02 s
// the share is 10 * 0.02 = 0.2, and going from 0 to 5 moves it to 1. The cap at 1 keeps steps
// longer than 0.1 s from overshooting.
float Approach(float from, float to, double dt) {
  return from + (to - from) * std::min(1.f, DragToMove::FollowRate * static_cast<float>(dt));
}

}  // namespace

void DragToMove::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, _camera); }

void DragToMove::OnCreate() {
  _rigidbody2D = GetComponent<engine::Rigidbody2D>();
  _ballDropMiniGame = Owner().GetComponentInParent<BallDropMiniGame>(true);
  // Starting with its own position as target keeps the cat still until the first touch.
  moveTo = transform().Position().x;
}

void DragToMove::OnEnable() {
  engine::Input& input = GetWorld().System<engine::Input>();
  engine::Ref<DragToMove> self(this);
  downToken_ = input.WorldPointerDown.Add([self](const engine::PointerEvent& e) {
    if (self) self->OnPointerDown(e);
  });
  dragToken_ = input.WorldPointerDrag.Add([self](const engine::PointerEvent& e) {
    if (self) self->OnDrag(e);
  });
  upToken_ = input.WorldPointerUp.Add([self](const engine::PointerEvent& e) {
    if (self) self->OnPointerUp(e);
  });
}

void DragToMove::OnDisable() {
  engine::Input& input = GetWorld().System<engine::Input>();
  input.WorldPointerDown.Remove(downToken_);
  input.WorldPointerDrag.Remove(dragToken_);
  input.WorldPointerUp.Remove(upToken_);
}

float DragToMove::WorldX(const engine::PointerEvent& event) const { return WorldXOf(GetWorld(), _camera.Get(), event); }

void DragToMove::SetY(float y) {
  const engine::Vec3 at = transform().Position();
  transform().SetPosition({at.x, y, at.z});
}

// A press lifts the cat but leaves the target alone; only a drag changes it.
bool DragToMove::OnPointerDown(const engine::PointerEvent& event) {
  if (!OnCat(_ballDropMiniGame.Get(), GetWorld(), event)) return false;
  isTouchedDown = true;
  if (_ballDropMiniGame) _ballDropMiniGame->PlayCat(_ballDropMiniGame->idleStandAnim);
  SetY(LiftedY);
  return true;
}

void DragToMove::OnDrag(const engine::PointerEvent& event) {
  if (isTouchedDown) moveTo = WorldX(event);
}

// Releases that do not follow a press on the cat are ignored, so lifting a finger from the field
// does not alter its height. The target stays, and the cat finishes its way there.
void DragToMove::OnPointerUp(const engine::PointerEvent&) {
  if (!isTouchedDown) return;
  isTouchedDown = false;
  if (_ballDropMiniGame) _ballDropMiniGame->PlayCat(_ballDropMiniGame->idleStandAnim);
  SetY(RestY);
}

void DragToMove::OnFixedStep() {
  if (!canMove) return;
  // The art faces the target: its parent's x scale flips.
  if (engine::Transform* art = _ballDropMiniGame && _ballDropMiniGame->catAnimator
                                   ? _ballDropMiniGame->catAnimator->transform().Parent()
                                   : nullptr) {
    engine::Vec3 scale = art->LocalScale();
    // A target to the left, or one already reached, gives scale 1; a target to the right mirrors
    // the art with -1.
    scale.x = transform().Position().x >= moveTo ? 1.f : -1.f;
    art->SetLocalScale(scale);
  }
  const engine::Vec3 at = transform().Position();
  // Only x is eased; y is passed on as it is, so the height set by a press or release holds.
  const float x = Approach(at.x, moveTo, GetWorld().FixedDeltaTime());
  if (_rigidbody2D)
    _rigidbody2D->MovePosition({x, at.y});
  else
    transform().SetPosition({x, at.y, at.z});
  // The distance is measured from the new x: with 0.3 still to go the cat walks, with 0.1 it
  // stands, although it goes on easing toward the target.
  if (_ballDropMiniGame)
    _ballDropMiniGame->PlayCat(std::abs(moveTo - x) > WalkDistance ? _ballDropMiniGame->walkAnim
                                                                    : _ballDropMiniGame->idleStandAnim);
}

void BallDrop_SceneTouch::OnCreate() { _ballDropMiniGame = Owner().GetComponentInParent<BallDropMiniGame>(true); }

void BallDrop_SceneTouch::OnEnable() {
  engine::Input& input = GetWorld().System<engine::Input>();
  engine::Ref<BallDrop_SceneTouch> self(this);
  // The newest press off the cat takes over as the tracked pointer; drags and releases of other
  // pointers are then ignored.
  downToken_ = input.WorldPointerDown.Add([self](const engine::PointerEvent& e) {
    if (!self || OnCat(self->_ballDropMiniGame.Get(), self->GetWorld(), e)) return;
    self->isTouchedDown = true;
    self->pointer = e.pointerId;
    self->moveTo = self->WorldX(e);
  });
  dragToken_ = input.WorldPointerDrag.Add([self](const engine::PointerEvent& e) {
    if (self && self->isTouchedDown && e.pointerId == self->pointer) self->moveTo = self->WorldX(e);
  });
  upToken_ = input.WorldPointerUp.Add([self](const engine::PointerEvent& e) {
    if (self && e.pointerId == self->pointer) self->isTouchedDown = false;
  });
}

void BallDrop_SceneTouch::OnDisable() {
  engine::Input& input = GetWorld().System<engine::Input>();
  input.WorldPointerDown.Remove(downToken_);
  input.WorldPointerDrag.Remove(dragToken_);
  input.WorldPointerUp.Remove(upToken_);
}

float BallDrop_SceneTouch::WorldX(const engine::PointerEvent& event) const {
  return WorldXOf(GetWorld(), _ballDropMiniGame ? _ballDropMiniGame->Camera() : nullptr, event);
}

// The target is written again on each step while the finger is down. After release nothing resets
// it, so the cat still walks to the last touched point.
void BallDrop_SceneTouch::OnFixedStep() {
  BallDropMiniGame* game = _ballDropMiniGame.Get();
  DragToMove* cat = game ? game->cat.Get() : nullptr;
  if (!isTouchedDown || !cat || !cat->canMove) return;
  // One mover: the cat's own follow heads for the touched point, so the two paths never pull apart.
  cat->moveTo = moveTo;
}

ENGINE_REGISTER_TYPE(DragToMove, "DragToMove");
ENGINE_REGISTER_TYPE(BallDrop_SceneTouch, "BallDrop_SceneTouch");
