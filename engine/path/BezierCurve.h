#pragma once

#include <vector>

#include "engine/math/Vec3.h"

namespace engine {

// A chain of cubic Bezier segments through its points, laid out as anchor, control, control,
// anchor, control, control, anchor... (3 points per segment plus the first anchor). Distances along
// the curve are arc lengths, measured on a table of samples built with the points.
class BezierCurve {
 public:
  static constexpr int kDefaultSamples = 32;

  struct Nearest {
    Vec3 point;          // the curve point closest to the position
    float distance = 0;  // its distance along the curve from the first point
    float gap = 0;       // its straight distance from the position
  };

  BezierCurve() = default;
  explicit BezierCurve(std::vector<Vec3> points, int samplesPerSegment = kDefaultSamples);

  const std::vector<Vec3>& Points() const { return points_; }
  int SegmentCount() const { return segments_; }
  // Points after the last whole segment, which take no part in the curve.
  int IgnoredPoints() const;
  float Length() const { return length_; }

  // With no segment the curve is its single first point (or the origin when it has no points).
  Vec3 FirstPoint() const;
  Vec3 LastPoint() const;
  // The point at a distance along the curve, the distance clamped to [0, Length()].
  Vec3 PointAtDistance(float distance) const;
  // The unit direction of travel there (zero for a curve without length).
  Vec3 TangentAtDistance(float distance) const;
  Nearest NearestPoint(Vec3 position) const;

  // A point and the derivative of one segment at a parameter t in [0, 1].
  Vec3 Evaluate(int segment, float t) const;
  Vec3 Derivative(int segment, float t) const;

 private:
  struct Sample {
    double u;         // segment index plus the parameter within it
    double distance;  // arc length from the first point
    Vec3 point;
  };

  void BuildSamples(int samplesPerSegment);
  Vec3 PointAtU(double u) const;
  Vec3 TangentAtU(double u) const;
  double UAtDistance(double distance) const;
  double DistanceAtU(double u) const;

  std::vector<Vec3> points_;
  std::vector<Sample> samples_;
  int segments_ = 0;
  float length_ = 0;
};

}  // namespace engine
