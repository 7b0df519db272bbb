#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Sprite;

enum class ImageType { Simple, Sliced, Tiled, Filled };

// Filled images show only part of their rectangle: a strip growing from one edge, or a wedge swept
// about a corner (Radial90), an edge's middle (Radial180) or the centre (Radial360).
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// fillOrigin by method:
//   Horizontal: 0 left, 1 right.            Vertical: 0 bottom, 1 top.
//   Radial90:   0 lower left, 1 upper left, 2 upper right, 3 lower right.
//   Radial180:  0 bottom, 1 left, 2 top, 3 right.
//   Radial360:  0 bottom, 1 right, 2 top, 3 left.

// A sprite drawn in a UI rectangle, tinted by the colour.
class Image : public Graphic {
 public:
  Ref<Sprite> sprite;
  ImageType type = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;
  bool fillClockwise = true;
  bool preserveAspect = false;

  void VisitFields(FieldVisitor& v) override;

  // Between 0 and 1; only Filled images use it.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // Whether the image covers a point given as a fraction of its rectangle ((0, 0) lower left).
  // Always true inside the rectangle for non-filled images.
  bool CoversNormalized(Vec2 point) const;

 private:
  float fillAmount_ = 1;
};

}  // namespace engine
