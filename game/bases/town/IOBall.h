#pragma once

#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

// A ball that bounces on its own between a floor and the walls. This form holds the state its
// bounce simulation starts from.
class IOBall : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Vec2 colliderSize;  // the ball's size, world units: the ground lies its height above the floor

  // Run-time state:
  engine::Vec3 direction;  // the last step; the bounce starts with it
  float groundLevel = 0;  // the lowest y the ball's centre takes
  engine::Vec3 newPosition;
  engine::Vec3 previousPosition;
  bool isSimulating = false;

  void VisitFields(engine::FieldVisitor& v) override;
  // Starts the bounce on the floor at depth z: the ground level lies the collider's height above the
  // floor, and the last step is the current direction, so the ball keeps its motion.
  void SetUpSimulation(float floorY, float depthZ);
  // The ball bounces on the wall's floor on its own.
  bool TakeWallFloor(float floorY, float depthZ) override;
};
