#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/common/colors.h"

namespace Core::Entities {

class Drawable;

// A marker of a paint board: a tap gives the board's pen its colour; the selected marker stands
// 0.5 higher than the others.
class DrawingSettings : public IOSimple {
 public:
  static constexpr float kRaise = 0.5f;

  // Content fields (keys as named):
  bool isCursorOverUI = false;  // read by no code
  engine::Ref<Drawable> drawables;  // its board; none: the first board under the marker's parent
  colors marker_color = colors::RED;  // the colour it gives the pen
  std::string tapSound;  // played on a tap; "" or unknown: defaultTapSound
  std::string defaultTapSound = "number click sound";
  float Transparency = 1;  // the pen's alpha set through SetTransparency

  // Run-time state:
  engine::Vec3 startPos;  // its local position at set-up

  void VisitFields(engine::FieldVisitor& v) override;
  // Its own set-up (the prop's does not run): id DRAW_COLOR, its board, raised when selected.
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // The board's pen takes the colour (the six marker colours; any other value changes only the
  // width and the selection), width 3, and this marker becomes the selected one.
  bool SetMarkerColour(colors colour);
  // Back to its place, raised when its colour is the board's selection.
  void Deselect();
  void SetTransparency(float amount);

 private:
  void MoveToPlace(bool raised);
};

}  // namespace Core::Entities
