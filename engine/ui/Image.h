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
  // Content fields (keys as named; also "fillAmount" below):
  Ref<Sprite> sprite;  // the picture shown
  ImageType type = ImageType::Simple;  // 0 simple, 1 sliced, 2 tiled, 3 filled
  FillMethod fillMethod = FillMethod::Radial360;  // filled images: 0 horizontal .. 4 radial 360 (see above)
  int fillOrigin = 0;  // filled images: where the fill starts, by method (see above)
  bool fillClockwise = true;  // radial fills sweep clockwise
  bool preserveAspect = false;  // kept, not used

  void VisitFields(FieldVisitor& v) override;

  // Between 0 and 1; only Filled images use it.
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float amount);

  // Whether the image covers a point given as a fraction of its rectangle ((0, 0) lower left).
  // Always true inside the rectangle for non-filled images.
  bool CoversNormalized(Vec2 point) const;

 private:
  // Content fields (keys as named):
  float fillAmount_ = 1;  // filled images: the part shown, clamped to 0..1
};

}  // namespace engine
