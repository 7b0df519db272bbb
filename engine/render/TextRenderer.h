#pragma once

#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/render/FontFaces.h"
#include "engine/render/GlyphCache.h"
#include "engine/render/Rect.h"
#include "engine/render/TextLayout.h"

namespace engine {

class Log;
class Texture;

// Draws laid-out text into pictures with the world's faces, each glyph drawn once per pixel size.
class TextRenderer {
 public:
  explicit TextRenderer(Log& log);

  FontFaces& Faces() { return *faces_; }
  GlyphCache& Glyphs() { return *glyphs_; }
  // Draws with another primary family from now on. Layouts made before hold the old faces: whoever
  // keeps layouts makes them again when the generation changes.
  void UseFamily(const std::string& primary);
  int Generation() const { return generation_; }

  // Blends the layout's glyphs over the picture: the box's upper left corner at topLeft (pixels,
  // y up), scale pixels per layout unit, only inside clip (pixels). Glyphs without a colour of their
  // own take tint; alpha multiplies every colour's alpha (the canvas groups' fade).
  void Draw(const TextLayout& layout, Vec2 topLeft, float scale, const Rect& clip, Color tint, float alpha,
            Texture& picture);

 private:
  Log& log_;
  std::unique_ptr<FontFaces> faces_;
  std::unique_ptr<GlyphCache> glyphs_;
  int generation_ = 0;
};

}  // namespace engine
