/*
 * Blends a laid-out text into a picture's pixels, glyph by glyph. Draw fetches a coverage bitmap
 * from the glyph cache at the glyph's size in pixels, places it around the pen, cuts it to the
 * clip and mixes it in with integer arithmetic. A layout points at the faces it was made with, so
 * UseFamily, which replaces faces and cache together, raises the generation to mark older layouts
 * as stale.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture.h"

namespace engine {

TextRenderer::TextRenderer(Log& log)
    : log_(log), faces_(std::make_unique<FontFaces>(log)), glyphs_(std::make_unique<GlyphCache>()) {}

void TextRenderer::UseFamily(const std::string& primary) {
  glyphs_ = std::make_unique<GlyphCache>();  // its keys name faces of the old set
  faces_ = std::make_unique<FontFaces>(log_, primary);
  ++generation_;
}

void TextRenderer::Draw(const TextLayout& layout, Vec2 topLeft, float scale, const Rect& clip, Color tint, float alpha,
                        Texture& picture) {
  // A pixel belongs to the clip when its centre does: an edge at 2.5 starts at pixel 2, one at 2.6
  // at pixel 3. The upper bounds are exclusive and round the same way, so two clips sharing an
  // edge don't both draw a pixel.
  const int x0 = std::max(0, static_cast<int>(std::ceil(clip.x - 0.5f)));
  const int y0 = std::max(0, static_cast<int>(std::ceil(clip.y - 0.5f)));
  const int x1 = std::min(picture.Width(), static_cast<int>(std::ceil(clip.XMax() - 0.5f)));
  const int y1 = std::min(picture.Height(), static_cast<int>(std::ceil(clip.YMax() - 0.5f)));
  if (x0 >= x1 || y0 >= y1) return;
  auto& pixels = picture.MutableData();
  const size_t stride = static_cast<size_t>(picture.Width());
  for (const PlacedGlyph& g : layout.glyphs) {
    const GlyphBitmap& bitmap = glyphs_->Get(*g.face, g.glyph, static_cast<int>(std::lround(g.size * scale)));
    if (bitmap.coverage.empty()) continue;
    Color c = g.color >= 0 ? layout.colors[static_cast<size_t>(g.color)] : tint;
    c.a *= alpha;
    if (c.a <= 0) continue;
    // The bitmap's top row sits bitmap.top pixels above the pen on the baseline.
    const int left = static_cast<int>(std::lround(topLeft.x + g.x * scale)) + bitmap.left;
    // Layout y runs down and picture y up, hence the minus. With the pen at 100 and bitmap.top 9,
    // the top row is pixel 108, which spans 108 to 109.
    const int topRow = static_cast<int>(std::lround(topLeft.y - g.y * scale)) + bitmap.top - 1;
    const uint8_t r = static_cast<uint8_t>(std::lround(std::clamp(c.r, 0.0f, 1.0f) * 255));
    const uint8_t gr = static_cast<uint8_t>(std::lround(std::clamp(c.g, 0.0f, 1.0f) * 255));
    const uint8_t b = static_cast<uint8_t>(std::lround(std::clamp(c.b, 0.0f, 1.0f) * 255));
    const int a = static_cast<int>(std::lround(std::clamp(c.a, 0.0f, 1.0f) * 255));
    for (int row = 0; row < bitmap.height; ++row) {
      const int y = topRow - row;
      if (y < y0 || y >= y1) continue;
      const uint8_t* src = bitmap.coverage.data() + static_cast<size_t>(row) * bitmap.width;
      const int from = std::max(0, x0 - left), to = std::min(bitmap.width, x1 - left);
      Color32* dst = pixels.data() + static_cast<size_t>(y) * stride;
      for (int col = from; col < to; ++col) {
        const int k = src[col] * a;  // the glyph's share of the pixel, in 255 * 255ths
        if (k == 0) continue;
        Color32& d = dst[left + col];
        // Straight alpha "over", in 255 * 255ths: what shows of the pixel below and the sum.
        const int below = d.a * (65025 - k) / 255;
        // At least k, so mix never divides by 0. Coverage 128 at full alpha gives k = 32640: over
        // an empty pixel the glyph's colour stays exact with alpha 128, over an opaque one the sum
        // is 65025 and alpha stays 255.
        const int sum = k + below;
        auto mix = [&](uint8_t s, uint8_t t) { return static_cast<uint8_t>((s * k + t * below) / sum); };
        d = {mix(r, d.r), mix(gr, d.g), mix(b, d.b), static_cast<uint8_t>((sum + 127) / 255)};
      }
    }
  }
}

}  // namespace engine
