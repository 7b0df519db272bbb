#pragma once

#include <string>
#include <vector>

#include "engine/math/Vec2.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAlignment {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// A text label, drawn in its rectangle: lines wrap between words at its width and are aligned in it.
// With richText on, the markup tags <b>, <i>, <size=..>, <color=..> and <material=..> (and their
// closing tags) style the text and are not shown; other angle brackets are shown as they are.
class Text : public Graphic {
 public:
  Text();

  // Content fields (keys as named):
  std::string text;  // the text shown, markup included (UTF-8)
  bool richText = true;  // markup tags style the text and are not shown
  int fontSize = 14;  // the em, in the rectangle's units; 1 .. 512
  float lineSpacing = 1;  // multiplies the line height; zero or less: 1
  TextAlignment alignment = TextAlignment::UpperLeft;  // 0 upper left .. 8 lower right, row by row

  void VisitFields(FieldVisitor& v) override;

  // The characters shown: the text without its markup tags when richText is on.
  std::string ShownText() const;
  // The text in styled runs: <b> bold, <i> italic, <size=N> an em of N units (1 .. 512), <color=C>
  // a colour by hex or name (see ColorFromHex); tags nest and each closing tag ends the latest of
  // its kind. <material=..> is taken out and has no effect.
  std::vector<TextRun> Runs() const;
  // The size the text needs in its rectangle's units, from its shaped glyphs: the widest line
  // unwrapped, and the lines' height wrapped at the rectangle's width. Zero when it cannot be laid
  // out (see Layout).
  Vec2 PreferredSize() const;
  float PreferredWidth() const { return PreferredSize().x; }
  float PreferredHeight() const { return PreferredSize().y; }

  // The text set in a box of that size (the rectangle's units), kept until the text, its settings,
  // the box or the faces change. nullptr when there is nothing to draw: an empty text, and (each
  // logged once while it lasts) text that is not UTF-8, a font size out of range, a box of no size,
  // or missing fonts (logged by the faces).
  const TextLayout* Layout(Vec2 box) const;

  static constexpr int kMaxFontSize = 512;

 private:
  struct Cached {
    std::string text;
    bool richText = false;
    int fontSize = 0;
    float lineSpacing = 0;
    TextAlignment alignment{};
    Vec2 box;
    bool wrap = false;
    int generation = -1;
    bool valid = false;  // a layout was asked for with these settings
    bool drawn = false;  // and it could be made
    TextLayout layout;
    bool Matches(const Text& t, Vec2 box, bool wrap, int generation) const;
  };
  const TextLayout* CachedLayout(Cached& cache, Vec2 box, bool wrap) const;
  // What is wrong with the label's settings for a box of that size, or empty.
  std::string Problem(Vec2 box, bool wrap) const;

  mutable Cached drawn_, unwrapped_;
  mutable std::string reported_;  // the last problem logged, so each is logged once while it lasts
};

}  // namespace engine
