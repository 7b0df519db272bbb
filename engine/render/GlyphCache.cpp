/*
 * Draws glyphs with FreeType and keeps their coverage in a map. Get returns a reference into that
 * map, which stays valid as more glyphs are added; an entry left empty by a failure counts as a
 * hit next time.
 */
#include "engine/render/GlyphCache.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdlib>

#include "engine/render/FontFaces.h"

namespace engine {

const GlyphBitmap& GlyphCache::Get(const FontFace& face, uint32_t glyph, int pixelSize) {
  pixelSize = std::clamp(pixelSize, 1, kMaxPixelSize);
  // The glyph takes the low 32 bits, the size the next 12 and the face id the rest. The clamp
  // above keeps the size at 2048 or less, so it cannot run into the id.
  const uint64_t key = (static_cast<uint64_t>(face.id) << 44) | (static_cast<uint64_t>(pixelSize) << 32) | glyph;
  auto [it, added] = glyphs_.try_emplace(key);
  if (!added) return it->second;
  ++renders_;
  GlyphBitmap& out = it->second;
  FT_Face ft = face.ft;
  // The size is state of the shared face and may be left from another glyph, so it is set before
  // each draw.
  if (FT_Set_Pixel_Sizes(ft, 0, static_cast<FT_UInt>(pixelSize)) != 0 ||
      FT_Load_Glyph(ft, glyph, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
    return out;
  const FT_Bitmap& bitmap = ft->glyph->bitmap;
  if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.width == 0 || bitmap.rows == 0) return out;
  out.width = static_cast<int>(bitmap.width);
  out.height = static_cast<int>(bitmap.rows);
  out.left = ft->glyph->bitmap_left;
  out.top = ft->glyph->bitmap_top;
  out.coverage.resize(static_cast<size_t>(out.width) * out.height);
  // The pitch is negative for bitmaps stored from the bottom row up.
  const int pitch = bitmap.pitch;
  for (int y = 0; y < out.height; ++y) {
    const unsigned char* row = pitch >= 0 ? bitmap.buffer + static_cast<ptrdiff_t>(y) * pitch
                                          : bitmap.buffer + static_cast<ptrdiff_t>(out.height - 1 - y) * -pitch;
    std::copy(row, row + out.width, out.coverage.begin() + static_cast<ptrdiff_t>(y) * out.width);
  }
  return out;
}

}  // namespace engine
