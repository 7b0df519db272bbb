/*
 * Prepares the state of a bounce when a wall offers its floor, and reports that offer as taken.
 */
#include "game/bases/town/IOBall.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"

void IOBall::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, colliderSize);
}

bool IOBall::TakeWallFloor(float floorY, float depthZ) {
  SetUpSimulation(floorY, depthZ);
  return true;
}

void IOBall::SetUpSimulation(float floorY, float depthZ) {
  groundLevel = floorY + colliderSize.y;
  engine::Vec3 p = transform().Position();
  newPosition = {p.x, p.y, depthZ};
  // With a floor at -2 and a size y of 0.5, the ground level is -1.5.
  previousPosition = newPosition - direction;
  isSimulating = true;
}

ENGINE_REGISTER_TYPE(IOBall, "IOBall");
