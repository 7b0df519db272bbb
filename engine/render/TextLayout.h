#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/FontFaces.h"

namespace engine {

// A stretch of text in one style: its UTF-8 characters, size (layout units; one em) and colour
// (none: the label's own colour).
struct TextRun {
  std::string text;
  FontStyle style;
  float size = 14;
  std::optional<Color> color;
};

// Where laid-out lines go: a box of width x height layout units, the lines aligned in it by the
// fractions alignX (0 left .. 1 right) and alignY (0 top .. 1 bottom); with wrap on, lines break
// between words to fit the width.
struct TextBox {
  float width = 0, height = 0;
  float alignX = 0, alignY = 0;
  float lineSpacing = 1;  // multiplies the line height
  bool wrap = true;
};

// A glyph placed in the box: its pen position on the baseline from the box's upper left corner
// (x right, y down, layout units), its face, size and colour (index into TextLayout::colors, or -1
// for the label's own colour).
struct PlacedGlyph {
  const FontFace* face = nullptr;
  uint32_t glyph = 0;
  float size = 0;
  float x = 0, y = 0;
  int color = -1;
};

struct TextLayout {
  std::vector<PlacedGlyph> glyphs;
  std::vector<Color> colors;
  float width = 0, height = 0;  // the widest line and the lines' height together
  int lines = 0;
};

// Shapes the runs with HarfBuzz (each character in the face FontFaces picks for it) and sets them in
// lines in the box. false when the fonts are missing (FontFaces logs it); the layout is then empty.
// Invalid UTF-8 shows as replacement characters: callers check the text first.
// Partial: lines are set left to right only; a right-to-left run is shaped on its own but not reordered.
bool LayOutText(FontFaces& faces, std::span<const TextRun> runs, const TextBox& box, TextLayout& out);

}  // namespace engine
