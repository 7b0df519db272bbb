#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {
class LineRenderer;
class SceneObject;
}  // namespace engine

namespace Core::Entities {

// A hanging rope drawn as a chain of points: Verlet steps under gravity, then 50 passes that hold
// neighbours one segment apart and the ends on their points.
class Rope : public engine::Component {
 public:
  static constexpr int kConstraintPasses = 50;

  struct RopeSegment {
    engine::Vec2 posNow, posOld;
  };

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> startpoint, endpoint;  // the ends; none: that end hangs free
  float ropeSegLen = 0.25f;  // world units between neighbours
  int segmentLength = 20;    // number of points
  float lineWidth = 0.1f;    // world units
  float localZ = 0;          // depth of the drawn points
  // Run-time state:
  engine::Ref<engine::LineRenderer> lineRenderer;
  std::vector<RopeSegment> ropeSegments;
  engine::Vec2 gravityForce{0, -1.5f};
  engine::Vec2 velocity;
  std::vector<engine::Vec3> ropePositions;
  engine::Vec2 changeDir;

  void VisitFields(engine::FieldVisitor& v) override;
  // The points hang straight down from the start point.
  void OnStart() override;
  void OnFrame() override { DrawRope(); }
  void OnFixedStep() override;
  void DrawRope();
  // One Verlet step of dt seconds, then the constraint passes.
  void Simulate(float dt);
  void ApplyConstraint();
  // Lays the points out from a start point, each one segment lower.
  void Hang(engine::Vec2 start);
};

}  // namespace Core::Entities
