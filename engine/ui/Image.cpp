#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/MathUtil.h"
#include "engine/render/Sprite.h"

namespace engine {

ENGINE_REGISTER_TYPE(Image, "Image");

void Image::VisitFields(FieldVisitor& v) {
  Graphic::VisitFields(v);
  ENGINE_FIELD(v, sprite);
  ENGINE_FIELD(v, type);
  ENGINE_FIELD(v, fillMethod);
  ENGINE_FIELD(v, fillOrigin);
  ENGINE_FIELD(v, fillAmount_);
  ENGINE_FIELD(v, fillClockwise);
  ENGINE_FIELD(v, preserveAspect);
  SetFillAmount(fillAmount_);  // content may hold any number
}

void Image::SetFillAmount(float amount) { fillAmount_ = std::isfinite(amount) ? math::Clamp01(amount) : 0; }

namespace {
struct Sweep {
  Vec2 pivot;       // the point the wedge turns about, as a fraction of the rectangle
  float startDeg;   // the direction the clockwise sweep starts from
  float spanDeg;    // the angle a full fill covers
};

Sweep SweepOf(FillMethod method, int origin) {
  origin = ((origin % 4) + 4) % 4;
  if (method == FillMethod::Radial90) {
    static const Sweep corners[] = {{{0, 0}, 90, 90}, {{0, 1}, 0, 90}, {{1, 1}, -90, 90}, {{1, 0}, 180, 90}};
    return corners[origin];
  }
  if (method == FillMethod::Radial180) {
    static const Sweep edges[] = {{{0.5f, 0}, 180, 180}, {{0, 0.5f}, 90, 180}, {{0.5f, 1}, 0, 180}, {{1, 0.5f}, -90, 180}};
    return edges[origin];
  }
  static const float starts[] = {-90, 0, 90, 180};
  return {{0.5f, 0.5f}, starts[origin], 360};
}

float Wrap360(float deg) {
  float d = std::fmod(deg, 360.0f);
  return d < 0 ? d + 360 : d;
}
}  // namespace

bool Image::CoversNormalized(Vec2 p) const {
  if (type != ImageType::Filled) return true;
  const float amount = fillAmount_;
  if (amount >= 1) return true;
  if (amount <= 0) return false;
  switch (fillMethod) {
    case FillMethod::Horizontal: return fillOrigin == 1 ? p.x >= 1 - amount : p.x <= amount;
    case FillMethod::Vertical: return fillOrigin == 1 ? p.y >= 1 - amount : p.y <= amount;
    default: break;
  }
  const Sweep s = SweepOf(fillMethod, fillOrigin);
  const Vec2 d = p - s.pivot;
  if (d.SqrLength() < 1e-12f) return true;
  const float angle = std::atan2(d.y, d.x) * math::kRad2Deg;
  // Degrees travelled from the start of the sweep, clockwise or counter-clockwise.
  const float travelled = fillClockwise ? Wrap360(s.startDeg - angle) : Wrap360(angle - (s.startDeg - s.spanDeg));
  return travelled <= amount * s.spanDeg;
}

}  // namespace engine
