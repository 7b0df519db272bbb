/*
 * Runs a ball's flight by Verlet integration: the speed is not stored but implied by newPosition
 * minus oldPosition. Init works out the half size and the bounds, OnMoved records the latest move
 * step, and TakeWallFloor turns that step into the starting speed and sets simulate. From then on
 * OnFixedStep advances the ball until OnPointerDown clears the flag.
 */
#include "game/bases/town/IOBall.h"

#include <numbers>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"

void IOBall::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, gravity);
  ENGINE_FIELD(v, friction);
  ENGINE_FIELD(v, elasticity);
  ENGINE_FIELD(v, oldVelocity);
  ENGINE_FIELD(v, initVelocity);
}

void IOBall::Init() {
  IOSimple::Init();
  if (engine::BoxCollider2D* box = MainCollider()) colliderSize = box->Size() * 0.5f;
  if (Core::Systems::InteractiveSystem* hub = GetISystem()) {
    const engine::Vec2 camera = hub->CameraPosition();
    const engine::Vec2 half = hub->cameraSize * 0.5f;
    ceilingHeight = camera.y + half.y - colliderSize.y;
    const Core::Entities::IOScrollingObject* scroll = hub->ScrollingListner();
    // Without a scroller both limits fall back to the camera's x: camera at 0, half view 8 and
    // half ball 0.5 give bounds of -7.5 and 7.5.
    const float left = scroll ? scroll->LeftLimit() : camera.x;
    const float right = scroll ? scroll->RightLimit() : camera.x;
    leftLimit = colliderSize.x + left - half.x;
    rightLimit = half.x + right - colliderSize.x;
  }
  newPosition = oldPosition = transform().Position();
}

void IOBall::OnFixedStep() {
  if (simulate) SimulateBounce();
}

void IOBall::SimulateBounce() {
  const float keep = 1 - friction;
  const engine::Vec3 velocity{(newPosition.x - oldPosition.x) * keep, (newPosition.y - oldPosition.y) * keep + gravity,
                              (newPosition.z - oldPosition.z) * keep};
  oldPosition = newPosition;
  newPosition = newPosition + velocity;
  SetPosition(newPosition);
  if (newPosition.y <= groundLevel) {
    newPosition.y = groundLevel;
    // Placing the old position beyond the floor flips the next step: floor 0, velocity -2 and
    // elasticity 0.5 give an old y of -1, so the ball next rises by 1 before friction and gravity.
    oldPosition.y = groundLevel + velocity.y * elasticity;
  } else if (newPosition.y >= ceilingHeight) {
    newPosition.y = ceilingHeight;
    oldPosition.y = ceilingHeight + velocity.y * elasticity;
  }
  if (newPosition.x <= leftLimit) {
    newPosition.x = leftLimit;
    oldPosition.x = leftLimit + velocity.x * elasticity;
  } else if (newPosition.x >= rightLimit) {
    newPosition.x = rightLimit;
    oldPosition.x = rightLimit + velocity.x * elasticity;
  }
}

Core::Entities::IObject* IOBall::OnPointerDown(engine::Vec2 point, int pointerId) {
  simulate = false;
  return IOSimple::OnPointerDown(point, pointerId);
}

bool IOBall::TakeWallFloor(float floorY, float depthZ) {
  SetUpSimulation(floorY, depthZ);
  return true;
}

void IOBall::SetUpSimulation(float floorY, float depthZ) {
  groundLevel = floorY + colliderSize.y;
  const engine::Vec3 p = transform().Position();
  newPosition = {p.x, p.y, depthZ};
  // The first difference is then exactly the last move step, whose z is 0, so the ball stays at
  // depthZ while it bounces.
  oldPosition = newPosition - direction;
  simulate = true;
}

void IOBall::Roll(engine::Vec2 step) {
  // The step counts as radians: 0.5 to the right turns the ball by about -28.6 degrees.
  const float degrees = -step.x * 180 / std::numbers::pi_v<float>;
  SetLocalRotation(transform().LocalRotation() * engine::Quat::AngleAxis(degrees, {0, 0, 1}));
}

void IOBall::OnMoved(engine::Vec2 step) {
  direction = {step.x, step.y, 0};
  Roll(step);
  IOSimple::OnMoved(step);
}

ENGINE_REGISTER_TYPE(IOBall, "IOBall");
