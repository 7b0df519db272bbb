#pragma once

#include <string>

#include "engine/math/Vec2.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label. With richText on, the markup tags <b>, <i>, <size=..>, <color=..> and <material=..>
// (and their closing tags) style the text and are not shown; other angle brackets are shown as they are.
class Text : public Graphic {
 public:
  // Content fields (keys as named):
  std::string text;  // the text shown, markup included
  bool richText = true;  // markup tags style the text and are not shown
  int fontSize = 14;  // canvas units
  float lineSpacing = 1;  // multiplies the line height; zero or less: 1
  TextAlignment alignment = TextAlignment::UpperLeft;  // 0 upper left .. 8 lower right, row by row

  void VisitFields(FieldVisitor& v) override;

  // The characters shown: the text without its markup tags when richText is on.
  std::string ShownText() const;
  // An estimate of the size the text needs in canvas units, from the longest line's character count
  // and the number of lines (no font metrics exist headless).
  Vec2 PreferredSize() const;
  float PreferredWidth() const { return PreferredSize().x; }
  float PreferredHeight() const { return PreferredSize().y; }

  // Mean glyph advance and line height as fractions of the font size.
  static constexpr float kAdvancePerSize = 0.5f;
  static constexpr float kLineHeightPerSize = 1.15f;
};

}  // namespace engine
