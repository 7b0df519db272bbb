/*
 * Turns a status line into filled squares, so that text can be drawn with plain rectangle fills.
 * Each character is looked up in a small fixed font, its set bits become blocks from the top row
 * down, and the pen then moves one cell to the right.
 */
#include "engine/window/OverlayText.h"

#include <algorithm>
#include <array>

namespace engine {

namespace {

// Five rows of three bits each, the top row first; bit 2 is the left column.
using Glyph = std::array<unsigned char, 5>;

const Glyph* GlyphOf(char c) {
  static const Glyph digits[10] = {
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
      {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
  };
  static const Glyph dot{0, 0, 0, 0, 2}, f{3, 4, 7, 4, 4}, p{7, 5, 7, 4, 4}, s{7, 4, 7, 1, 7}, m{0, 7, 7, 5, 5},
      x{0, 5, 2, 5, 5}, ce{0, 7, 4, 4, 7}, u{0, 5, 5, 5, 7}, percent{5, 1, 2, 4, 5};
  if (c >= '0' && c <= '9') return &digits[c - '0'];
  switch (c) {
    case '.': return &dot;
    case 'f': return &f;
    case 'p': return &p;
    case 's': return &s;
    case 'm': return &m;
    case 'x': return &x;
    case 'c': return &ce;
    case 'u': return &u;
    case '%': return &percent;
    default: return nullptr;
  }
}

}  // namespace

std::vector<OverlayBlock> OverlayTextBlocks(std::string_view text, int scale) {
  // A scale of 0 or less would give blocks without area.
  scale = std::max(1, scale);
  std::vector<OverlayBlock> blocks;
  int left = 0;
  for (char c : text) {
    // The mask runs 4, 2, 1 over the columns, so a row value of 6 fills columns 0 and 1.
    if (const Glyph* glyph = GlyphOf(c))
      for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 3; ++column)
          if ((*glyph)[row] & (4 >> column))
            blocks.push_back({left + column * scale, row * scale, scale, scale});
    // Three font pixels and one of spacing: 16 pixels at scale 4, also for characters without a
    // glyph.
    left += 4 * scale;
  }
  return blocks;
}

}  // namespace engine
