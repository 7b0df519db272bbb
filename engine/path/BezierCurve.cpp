/*
 * Evaluates a cubic Bezier chain and maps between arc length and curve parameter. The constructor
 * counts whole segments, then fills a table pairing a global parameter u (segment index plus t)
 * with the distance travelled. A distance query looks up u and evaluates the curve there; the
 * nearest-point query finds u first and then its distance. The private u helpers need at least one
 * segment, which their callers check.
 */
#include "engine/path/BezierCurve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {
namespace {

// Golden-section steps that refine the nearest point between two samples.
constexpr int kRefineSteps = 24;

// along receives the clamped fraction of the way from a to b; a zero-length chord gives 0 instead
// of dividing by zero.
Vec3 ClosestOnSegment(Vec3 a, Vec3 b, Vec3 p, float& along) {
  const Vec3 ab = b - a;
  const float len2 = ab.SqrLength();
  along = len2 > 0 ? std::clamp(Vec3::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
  return a + ab * along;
}

// Vec3::Normalized gives up below 1e-5; chords taken close to a cusp are shorter than that.
Vec3 Direction(Vec3 v) {
  const float len = v.Length();
  return len > 0 ? v / len : Vec3{};
}

}  // namespace

BezierCurve::BezierCurve(std::vector<Vec3> points, int samplesPerSegment) : points_(std::move(points)) {
  // Segments share anchors: 8 points give (8 - 1) / 3 = 2 segments using 7 points, and one is
  // ignored. BuildSamples reads this count, so it must be set first.
  segments_ = points_.empty() ? 0 : static_cast<int>((points_.size() - 1) / 3);
  BuildSamples(std::max(samplesPerSegment, 1));
}

int BezierCurve::IgnoredPoints() const {
  if (points_.empty()) return 0;
  return static_cast<int>(points_.size()) - (segments_ * 3 + 1);
}

Vec3 BezierCurve::FirstPoint() const {
  return points_.empty() ? Vec3{} : points_.front();
}

Vec3 BezierCurve::LastPoint() const {
  // Not points_.back(), which may be an ignored point.
  return points_.empty() ? Vec3{} : points_[segments_ * 3];
}

Vec3 BezierCurve::Evaluate(int segment, float t) const {
  if (segments_ == 0) return FirstPoint();
  segment = std::clamp(segment, 0, segments_ - 1);
  const Vec3* p = &points_[segment * 3];
  const float s = 1 - t;
  return p[0] * (s * s * s) + p[1] * (3 * s * s * t) + p[2] * (3 * s * t * t) + p[3] * (t * t * t);
}

Vec3 BezierCurve::Derivative(int segment, float t) const {
  if (segments_ == 0) return {};
  segment = std::clamp(segment, 0, segments_ - 1);
  const Vec3* p = &points_[segment * 3];
  const float s = 1 - t;
  return (p[1] - p[0]) * (3 * s * s) + (p[2] - p[1]) * (6 * s * t) + (p[3] - p[2]) * (3 * t * t);
}

void BezierCurve::BuildSamples(int samplesPerSegment) {
  samples_.clear();
  length_ = 0;
  if (segments_ == 0) return;
  samples_.reserve(static_cast<size_t>(segments_) * samplesPerSegment + 1);
  samples_.push_back({0, 0, points_[0]});
  double total = 0;
  for (int s = 0; s < segments_; ++s) {
    for (int i = 1; i <= samplesPerSegment; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(samplesPerSegment);
      const Vec3 point = Evaluate(s, t);
      // Straight chords fall slightly short of the arc on a bend; more samples per segment narrow
      // the gap.
      total += Vec3::Distance(samples_.back().point, point);
      samples_.push_back({s + static_cast<double>(t), total, point});
    }
  }
  length_ = static_cast<float>(total);
}

Vec3 BezierCurve::PointAtU(double u) const {
  // The end of the curve has u equal to segments_, one past the last index: with 2 segments, u = 2
  // becomes segment 1 at t = 1.
  const int segment = std::clamp(static_cast<int>(std::floor(u)), 0, segments_ - 1);
  return Evaluate(segment, static_cast<float>(std::clamp(u - segment, 0.0, 1.0)));
}

Vec3 BezierCurve::TangentAtU(double u) const {
  const int segment = std::clamp(static_cast<int>(std::floor(u)), 0, segments_ - 1);
  const Vec3 d = Derivative(segment, static_cast<float>(std::clamp(u - segment, 0.0, 1.0)));
  if (d.SqrLength() > 1e-12f) return Direction(d);
  // A control point on its anchor leaves no derivative there: take the chord through neighbours.
  const double h = 1e-3;
  // The clamps keep both ends of the chord on the curve, so at its start or end the chord is
  // one-sided.
  return Direction(PointAtU(std::min(u + h, static_cast<double>(segments_))) - PointAtU(std::max(u - h, 0.0)));
}

double BezierCurve::UAtDistance(double distance) const {
  distance = std::clamp(distance, 0.0, static_cast<double>(length_));
  auto it = std::lower_bound(samples_.begin(), samples_.end(), distance,
                             [](const Sample& s, double d) { return s.distance < d; });
  if (it == samples_.begin()) return 0;
  // length_ is a rounded float and can exceed the last double distance, so the search can run off
  // the end.
  if (it == samples_.end()) return segments_;
  const Sample& a = *(it - 1);
  const Sample& b = *it;
  const double span = b.distance - a.distance;
  // Linear between samples: distances 2 and 4 at u 0.5 and 0.75 put distance 3 at u 0.625.
  const double f = span > 0 ? (distance - a.distance) / span : 0;
  return a.u + (b.u - a.u) * f;
}

double BezierCurve::DistanceAtU(double u) const {
  auto it = std::lower_bound(samples_.begin(), samples_.end(), u, [](const Sample& s, double x) { return s.u < x; });
  if (it == samples_.begin()) return 0;
  if (it == samples_.end()) return length_;
  const Sample& a = *(it - 1);
  const Sample& b = *it;
  // u rises from sample to sample even where the distance stands still, so it can serve as the
  // divisor.
  const double f = (u - a.u) / (b.u - a.u);
  return a.distance + (b.distance - a.distance) * f;
}

Vec3 BezierCurve::PointAtDistance(float distance) const {
  if (segments_ == 0) return FirstPoint();
  // NaN fails the comparison and goes to the start, as negative infinity does; positive infinity
  // goes to the end.
  if (!std::isfinite(distance)) distance = distance > 0 ? length_ : 0;
  return PointAtU(UAtDistance(distance));
}

Vec3 BezierCurve::TangentAtDistance(float distance) const {
  if (segments_ == 0 || length_ <= 0) return {};
  if (!std::isfinite(distance)) distance = distance > 0 ? length_ : 0;
  return TangentAtU(UAtDistance(distance));
}

BezierCurve::Nearest BezierCurve::NearestPoint(Vec3 position) const {
  if (segments_ == 0) {
    const Vec3 only = FirstPoint();
    return {only, 0, Vec3::Distance(only, position)};
  }
  // The closest chord of the sample table, then a search on the curve around it.
  size_t best = 1;
  float bestAlong = 0;
  float bestGap2 = std::numeric_limits<float>::max();
  for (size_t i = 1; i < samples_.size(); ++i) {
    float along = 0;
    const Vec3 q = ClosestOnSegment(samples_[i - 1].point, samples_[i].point, position, along);
    const float gap2 = (q - position).SqrLength();
    if (gap2 < bestGap2) {
      bestGap2 = gap2;
      best = i;
      bestAlong = along;
    }
  }
  // The window is the best chord plus one chord on each side, cut at the curve's ends, since the
  // nearest curve point may lie just outside the chord's own span.
  double lo = samples_[best > 1 ? best - 2 : 0].u;
  double hi = samples_[std::min(best + 1, samples_.size() - 1)].u;
  auto gap2At = [&](double u) { return (PointAtU(u) - position).SqrLength(); };
  const double ratio = 0.5 * (std::sqrt(5.0) - 1);
  double x1 = hi - ratio * (hi - lo), x2 = lo + ratio * (hi - lo);
  float f1 = gap2At(x1), f2 = gap2At(x2);
  for (int i = 0; i < kRefineSteps; ++i) {
    // The probe that stays inside the narrowed window is reused, so each step evaluates the curve
    // once and keeps about 0.618 of the window.
    if (f1 < f2) {
      hi = x2;
      x2 = x1;
      f2 = f1;
      x1 = hi - ratio * (hi - lo);
      f1 = gap2At(x1);
    } else {
      lo = x1;
      x1 = x2;
      f1 = f2;
      x2 = lo + ratio * (hi - lo);
      f2 = gap2At(x2);
    }
  }
  double u = 0.5 * (lo + hi);
  // The chord estimate wins when the search window missed a better spot (it never should by much).
  const double chordU = samples_[best - 1].u + (samples_[best].u - samples_[best - 1].u) * bestAlong;
  if (gap2At(chordU) < gap2At(u)) u = chordU;
  const Vec3 point = PointAtU(u);
  return {point, static_cast<float>(DistanceAtU(u)), Vec3::Distance(point, position)};
}

}  // namespace engine
