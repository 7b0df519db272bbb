#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Mat4.h"
#include "engine/path/BezierCurve.h"

namespace engine {

// A Bezier path placed in a scene: control points (anchor, control, control, anchor, ...) in world
// space, or relative to the object's transform when `relative` is set. Queries work in world space;
// the curve is rebuilt when the points change or, for a relative path, when the transform moves.
class BezierPath : public Component {
 public:
  void VisitFields(FieldVisitor& v) override;

  const std::vector<Vec3>& Points() const { return points_; }
  void SetPoints(std::vector<Vec3> points) { points_ = std::move(points); }
  bool Relative() const { return relative_; }
  void SetRelative(bool relative) { relative_ = relative; }

  const BezierCurve& Curve();
  float Length() { return Curve().Length(); }
  Vec3 FirstPoint() { return Curve().FirstPoint(); }
  Vec3 PointAtDistance(float distance) { return Curve().PointAtDistance(distance); }
  Vec3 TangentAtDistance(float distance) { return Curve().TangentAtDistance(distance); }
  BezierCurve::Nearest NearestPoint(Vec3 position) { return Curve().NearestPoint(position); }
  // The distance along the path of the path point closest to the position.
  float DistanceOfNearest(Vec3 position) { return Curve().NearestPoint(position).distance; }

 private:
  // Content fields (keys as named):
  std::vector<Vec3> points_;  // anchor, control, control, anchor, ...; extra points past a segment: ignored
  bool relative_ = false;  // points are in the object's local space, not world units

  // Run-time state:
  BezierCurve curve_;
  std::vector<Vec3> builtFrom_;
  Mat4 builtWith_;
  bool built_ = false;
};

}  // namespace engine
