/*
 * Paints UI graphics on the CPU, straight into the pixel array of a texture. The list of graphics
 * comes from UiSystem already sorted and is walked twice, once for each kind of canvas, with a
 * painter picked by the dynamic type of the graphic. Images and raw images supply just a colour
 * per point to a shared rectangle filler, which clips, tints and blends; labels go to the render
 * system's text renderer with a clip area of their own. There is no depth buffer: what is painted
 * later covers what was painted before, so the order of the calls is the stacking order.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {
Rect Intersect(const Rect& a, const Rect& b) {
  const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The screen area the masks above an object leave visible.
Rect VisibleArea(const SceneObject& object, Rect area) {
  // The walk starts at the object itself, so a mask on the graphic's own object clips it too.
  for (const SceneObject* o = &object; o; o = o->Parent()) {
    const auto* mask = o->GetComponent<RectMask>();
    const auto* rect = o->GetComponent<RectTransform>();
    if (mask && mask->Enabled() && rect) area = Intersect(area, rect->ScreenRect());
  }
  return area;
}

// Source-over blending with straight (not premultiplied) alpha, hence the division by the
// resulting alpha. Red 1 at alpha 0.5 over red 0 at alpha 0.5 gives a = 0.75 and red 0.5 / 0.75 =
// 0.67. The early return keeps two transparent colours from dividing by zero.
Color Over(Color src, Color32 dst32) {
  const Color dst = dst32.ToColor();
  const float a = src.a + dst.a * (1 - src.a);
  if (a <= 0) return Color::Clear();
  auto mix = [&](float s, float d) { return (s * src.a + d * dst.a * (1 - src.a)) / a; };
  return {mix(src.r, dst.r), mix(src.g, dst.g), mix(src.b, dst.b), a};
}

// Fills the graphic's rectangle; texel gives the colour at a point of it (0..1 over the rectangle),
// or false to leave the pixel alone.
template <class Texel>
void PaintRect(const Graphic& g, Texture& screen, Texel texel) {
  const RectTransform* rt = g.GetRectTransform();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  if (r.width <= 0 || r.height <= 0) return;
  const Rect area = VisibleArea(g.Owner(), Intersect(r, Rect(0, 0, static_cast<float>(screen.Width()),
                                                              static_cast<float>(screen.Height()))));
  const Color tint = g.EffectiveColor();
  // Widened to whole pixels here, then narrowed by the centre test below: an area from 2.6 to 5.2
  // visits pixels 2 to 5 but paints 3 and 4, whose centres 3.5 and 4.5 lie inside.
  const int x0 = static_cast<int>(std::floor(area.x)), x1 = static_cast<int>(std::ceil(area.XMax()));
  const int y0 = static_cast<int>(std::floor(area.y)), y1 = static_cast<int>(std::ceil(area.YMax()));
  auto& pixels = screen.MutableData();
  for (int y = std::max(y0, 0); y < std::min(y1, screen.Height()); ++y) {
    for (int x = std::max(x0, 0); x < std::min(x1, screen.Width()); ++x) {
      const Vec2 centre{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      if (!area.Contains(centre)) continue;
      Color c;
      // Measured against the full rectangle, not the clipped area, so a mask crops the picture
      // instead of squeezing it.
      if (!texel(Vec2{(centre.x - r.x) / r.width, (centre.y - r.y) / r.height}, c)) continue;
      c = c * tint;
      if (c.a <= 0) continue;
      Color32& dst = pixels[static_cast<size_t>(y) * static_cast<size_t>(screen.Width()) + static_cast<size_t>(x)];
      dst = Color32::From(Over(c, dst));
    }
  }
}

void PaintImage(const Image& image, Texture& screen) {
  const Sprite* sprite = image.sprite.Get();
  const Texture* texture = sprite ? sprite->GetTexture() : nullptr;
  PaintRect(image, screen, [&](Vec2 uv, Color& c) {
    if (!image.CoversNormalized(uv)) return false;
    // Without a usable texture the colour is white, which the tint in PaintRect turns into the
    // image's plain colour.
    if (!texture || texture->Width() <= 0 || texture->Height() <= 0) {
      c = Color::White();
      return true;
    }
    const Rect tr = sprite->TextureRect();
    // The sprite's rectangle is in texels and the sampler takes fractions of the texture: at uv.x
    // = 0.5, a sprite at x 64 and 32 wide in a texture 256 wide samples (64 + 16) / 256 = 0.3125.
    c = texture->SampleNearest((tr.x + uv.x * tr.width) / static_cast<float>(texture->Width()),
                               (tr.y + uv.y * tr.height) / static_cast<float>(texture->Height()));
    return true;
  });
}

void PaintRawImage(const RawImage& image, Texture& screen) {
  const Texture* texture = image.texture.Get();
  const Rect uvr = image.uvRect;
  PaintRect(image, screen, [&](Vec2 uv, Color& c) {
    c = texture && texture->Width() > 0 ? texture->SampleNearest(uvr.x + uv.x * uvr.width, uvr.y + uv.y * uvr.height)
                                        : Color::White();
    return true;
  });
}
}  // namespace

// The label's layout is in its rectangle's units, scaled to the rectangle's pixels; glyphs may reach
// past the rectangle (as a word wider than it does) but not past the masks above it.
void PaintText(const Text& text, Texture& screen) {
  const RectTransform* rt = text.GetRectTransform();
  if (!rt) return;
  const Rect r = rt->ScreenRect();
  const Vec2 size = rt->Size();
  const TextLayout* layout = text.Layout(size);
  if (!layout || size.y <= 0) return;
  const Rect area = VisibleArea(text.Owner(), Rect(0, 0, static_cast<float>(screen.Width()),
                                                   static_cast<float>(screen.Height())));
  // The text starts at the top left corner, as y grows upwards. A label 50 units high that covers
  // 100 pixels is drawn at scale 2. The group's alpha is passed beside the colour, since
  // EffectiveColor is not used here.
  text.GetWorld().System<RenderSystem>().Texts().Draw(*layout, {r.x, r.YMax()}, r.height / size.y, area,
                                                      text.color, CanvasGroup::AlphaAt(text.Owner()), screen);
}

namespace {

// A graphic of another type draws nothing.
void PaintGraphic(const Graphic& g, Texture& screen) {
  if (auto* image = dynamic_cast<const Image*>(&g)) {
    PaintImage(*image, screen);
  } else if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
    PaintRawImage(*raw, screen);
  } else if (auto* label = dynamic_cast<const Text*>(&g)) {
    PaintText(*label, screen);
  }
}

}  // namespace

// World canvases stand in the scene, so they go first and the screen's own canvases cover them.
void PaintScreenCanvases(const UiSystem& ui, Texture& screen) {
  // Two passes are needed because OrderedGraphics ranks world and camera canvases together by
  // sorting order, so a world canvas with a high order could otherwise land over a camera one.
  for (const bool worldPass : {true, false}) {
    for (Graphic* g : ui.OrderedGraphics()) {
      const Canvas* canvas = g->RootCanvas();
      if (canvas && (canvas->renderMode == CanvasRenderMode::World) == worldPass) PaintGraphic(*g, screen);
    }
  }
}

}  // namespace engine
