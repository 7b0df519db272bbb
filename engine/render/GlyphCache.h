#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

struct FontFace;

// One glyph drawn at one pixel size: 8-bit coverage, rows from the top, placed by its offset from
// the pen position on the baseline (left to the right, top upwards).
struct GlyphBitmap {
  int width = 0, height = 0;
  int left = 0, top = 0;
  std::vector<uint8_t> coverage;
};

// Glyph bitmaps drawn with FreeType, each once per face, glyph and pixel size.
class GlyphCache {
 public:
  // Pixel sizes are clamped to 1..kMaxPixelSize. A glyph FreeType cannot draw is an empty bitmap.
  const GlyphBitmap& Get(const FontFace& face, uint32_t glyph, int pixelSize);
  // How many glyphs were drawn (hits of the cache draw none).
  int RenderCount() const { return renders_; }

  static constexpr int kMaxPixelSize = 2048;

 private:
  std::unordered_map<uint64_t, GlyphBitmap> glyphs_;
  int renders_ = 0;
};

}  // namespace engine
