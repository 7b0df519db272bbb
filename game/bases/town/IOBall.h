#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IOSimple.h"

// A ball that bounces around the scene on its own once a wall takes it: Verlet steps at the
// engine's fixed step between the wall's floor, the top of the view and the scroll limits, until
// the player presses it again. Nothing of the bounce is saved.
class IOBall : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named; the three rates are per fixed step):
  float gravity = 0;     // added to the vertical step each fixed step, world units; 0
  float friction = 0;    // share of the velocity lost per fixed step, 0..1; 0
  float elasticity = 0;  // share of the velocity kept at a bounce, 0..1; 0
  engine::Vec3 oldVelocity;   // kept for the content; read by no behaviour
  engine::Vec3 initVelocity;  // kept for the content; read by no behaviour

  // Run-time state:
  engine::Vec3 newPosition, oldPosition;  // the integration's current and previous positions
  engine::Vec3 direction;  // the last move step: the velocity a throw leaves with
  bool simulate = false;   // bouncing on
  float groundLevel = 0, ceilingHeight = 0, leftLimit = 0, rightLimit = 0;  // bounds of the centre
  engine::Vec2 colliderSize;  // half the main box's width and height

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, then the half size and the bounds from the hub's camera and scroll limits.
  void Init() override;
  void OnFixedStep() override;
  // One Verlet step: friction, gravity, then the bounds reflect the velocity scaled by elasticity
  // (the corrected previous position shows at the next step).
  void SimulateBounce();
  // The player holds the ball: the bounce stops.
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // Starts the bounce on the floor at depth z: the ground level lies half the ball's height above
  // the floor and the last step is the starting velocity.
  void SetUpSimulation(float floorY, float depthZ);
  // The ball bounces on the wall's floor on its own.
  bool TakeWallFloor(float floorY, float depthZ) override;
  // Keeps the step as the direction and rolls: clockwise by step x radians for a step right.
  void OnMoved(engine::Vec2 step) override;

 protected:
  // The roll of a move step, shared by the balloon.
  void Roll(engine::Vec2 step);
};
