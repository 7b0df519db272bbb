#include "engine/render/RasterTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Pixel centres on a shared edge belong to one triangle only: the one the edge is a left or top edge
// of (counter-clockwise winding, y up), so touching translucent triangles never blend a pixel twice.
bool OwnsEdge(Vec2 from, Vec2 to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  return dy < 0 || (dy == 0 && dx < 0);
}

}  // namespace

RasterTarget::RasterTarget(Texture& pixels, const Camera& camera, Color globalTint)
    : pixels_(pixels), tint_(globalTint) {
  const Rect r = camera.PixelRect();
  // The camera's pixel rectangle, clipped to the picture.
  const float x0 = std::max(0.0f, r.x), y0 = std::max(0.0f, r.y);
  const float x1 = std::min(static_cast<float>(pixels.Width()), r.XMax());
  const float y1 = std::min(static_cast<float>(pixels.Height()), r.YMax());
  rect_ = Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
  const Vec3 o = camera.WorldToScreenPoint({0, 0, 0});
  const Vec3 ex = camera.WorldToScreenPoint({1, 0, 0}) - o;
  const Vec3 ey = camera.WorldToScreenPoint({0, 1, 0}) - o;
  m_[0] = ex.x, m_[1] = ey.x, m_[2] = o.x;
  m_[3] = ex.y, m_[4] = ey.y, m_[5] = o.y;
}

Vec2 RasterTarget::ToPixel(Vec3 p) const { return {m_[0] * p.x + m_[1] * p.y + m_[2], m_[3] * p.x + m_[4] * p.y + m_[5]}; }

void RasterTarget::SetMask(MaskInteraction interaction, const std::vector<uint8_t>* coverage) {
  interaction_ = interaction;
  coverage_ = coverage;
}

bool RasterTarget::Passes(int index) const {
  switch (interaction_) {
    case MaskInteraction::None:
      return true;
    case MaskInteraction::VisibleInsideMask:
      return coverage_ && (*coverage_)[index];
    case MaskInteraction::VisibleOutsideMask:
      return !coverage_ || !(*coverage_)[index];
  }
  return true;
}

template <class Shade>
void RasterTarget::Fill(Vec2 a, Vec2 b, Vec2 c, Shade&& shade) const {
  float area = Edge(a, b, c);
  if (!(std::abs(area) > 1e-12f)) return;
  // Weights stay those of a, b, c; only the winding used for the edge tests is made counter-clockwise.
  const bool flipped = area < 0;
  const Vec2 p0 = a, p1 = flipped ? c : b, p2 = flipped ? b : c;
  area = std::abs(area);
  const bool own0 = OwnsEdge(p1, p2), own1 = OwnsEdge(p2, p0), own2 = OwnsEdge(p0, p1);
  const int xMin = std::max(static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))), static_cast<int>(rect_.x));
  const int yMin = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))), static_cast<int>(rect_.y));
  const int xMax = std::min(static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))), static_cast<int>(rect_.XMax()));
  const int yMax = std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))), static_cast<int>(rect_.YMax()));
  if (xMin >= xMax || yMin >= yMax) return;
  const int width = pixels_.Width();
  const float inv = 1 / area;
  // Edge values change by a constant step per pixel along x, so each row costs three additions a pixel.
  const float dx0 = -(p2.y - p1.y), dx1 = -(p0.y - p2.y), dx2 = -(p1.y - p0.y);
  for (int y = yMin; y < yMax; ++y) {
    const Vec2 start{xMin + 0.5f, y + 0.5f};
    float e0 = Edge(p1, p2, start), e1 = Edge(p2, p0, start), e2 = Edge(p0, p1, start);
    for (int x = xMin; x < xMax; ++x, e0 += dx0, e1 += dx1, e2 += dx2) {
      if (e0 < 0 || e1 < 0 || e2 < 0) continue;
      if ((e0 == 0 && !own0) || (e1 == 0 && !own1) || (e2 == 0 && !own2)) continue;
      // e0 weighs p0 (= a); e1 weighs p1 and e2 weighs p2, which are b and c swapped when flipped.
      const float wa = e0 * inv, w1 = e1 * inv, w2 = e2 * inv;
      shade(y * width + x, wa, flipped ? w2 : w1, flipped ? w1 : w2);
    }
  }
}

namespace {

uint8_t FastByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// Straight-alpha "over" blending of c (channels 0..1) onto the pixel.
void Blend(Color32& dst, float r, float g, float b, float a) {
  if (a <= 0) return;
  if (a >= 1) {
    dst = {FastByte(r), FastByte(g), FastByte(b), 255};
    return;
  }
  const float da = dst.a * (1 / 255.0f), keep = da * (1 - a);
  const float outA = a + keep;
  const float k = keep / (255.0f * outA), s = a / outA;
  dst = {FastByte(std::min(r, 1.0f) * s + dst.r * k), FastByte(std::min(g, 1.0f) * s + dst.g * k),
         FastByte(std::min(b, 1.0f) * s + dst.b * k), FastByte(outA)};
}

void Blend(Color32& dst, Color c) { Blend(dst, c.r, c.g, c.b, std::min(c.a, 1.0f)); }

// Nearest texel of a texture at u, v, as in Texture::SampleNearest, without the colour conversion.
struct NearestSampler {
  const Color32* data;
  int width, height;
  bool repeat;

  explicit NearestSampler(const Texture& t)
      : data(t.Data().data()), width(t.Width()), height(t.Height()), repeat(t.wrapMode == WrapMode::Repeat) {}

  Color32 At(float u, float v) const {
    if (repeat) {
      u -= std::floor(u);
      v -= std::floor(v);
    }
    const int x = std::clamp(static_cast<int>(u * width), 0, width - 1);
    const int y = std::clamp(static_cast<int>(v * height), 0, height - 1);
    return data[static_cast<size_t>(y) * width + x];
  }
};

}  // namespace

void RasterTarget::DrawTriangles(std::span<const Vec3> positions, std::span<const Vec2> uvs,
                                 std::span<const int> triangles, const Texture* texture, Color tint) {
  if (positions.size() != uvs.size()) return;
  if (texture && texture->Data().empty()) return;
  const Color lit{tint.r * tint_.r, tint.g * tint_.g, tint.b * tint_.b, std::min(tint.a, 1.0f)};
  if (lit.a <= 0) return;
  const float k = 1 / 255.0f;
  const float kr = lit.r * k, kg = lit.g * k, kb = lit.b * k, ka = lit.a * k;
  auto& data = pixels_.MutableData();
  const int n = static_cast<int>(positions.size());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    const Vec2 a = ToPixel(positions[i0]), b = ToPixel(positions[i1]), c = ToPixel(positions[i2]);
    if (!texture) {
      Fill(a, b, c, [&](int index, float, float, float) {
        if (Passes(index)) Blend(data[index], lit);
      });
      continue;
    }
    const NearestSampler sampler(*texture);
    const Vec2 uv0 = uvs[i0], uv1 = uvs[i1], uv2 = uvs[i2];
    Fill(a, b, c, [&](int index, float w0, float w1, float w2) {
      if (!Passes(index)) return;
      const Color32 s = sampler.At(uv0.x * w0 + uv1.x * w1 + uv2.x * w2, uv0.y * w0 + uv1.y * w1 + uv2.y * w2);
      if (s.a == 0) return;
      Blend(data[index], s.r * kr, s.g * kg, s.b * kb, s.a * ka);
    });
  }
}

void RasterTarget::DrawColoredTriangles(std::span<const Vec3> positions, std::span<const Color> colors,
                                        std::span<const int> triangles) {
  if (positions.size() != colors.size()) return;
  auto& data = pixels_.MutableData();
  const int n = static_cast<int>(positions.size());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    const Color c0 = colors[i0], c1 = colors[i1], c2 = colors[i2];
    Fill(ToPixel(positions[i0]), ToPixel(positions[i1]), ToPixel(positions[i2]),
         [&](int index, float w0, float w1, float w2) {
           if (!Passes(index)) return;
           const Color c = c0 * w0 + c1 * w1 + c2 * w2;
           Blend(data[index], {c.r * tint_.r, c.g * tint_.g, c.b * tint_.b, c.a});
         });
  }
}

void RasterTarget::Cover(std::vector<uint8_t>& coverage, std::span<const Vec3> positions, std::span<const Vec2> uvs,
                         std::span<const int> triangles, const Texture* texture, float cutoff) const {
  if (positions.size() != uvs.size()) return;
  coverage.resize(pixels_.Data().size(), 0);
  const int n = static_cast<int>(positions.size());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= n || i1 >= n || i2 >= n) continue;
    const Vec2 uv0 = uvs[i0], uv1 = uvs[i1], uv2 = uvs[i2];
    Fill(ToPixel(positions[i0]), ToPixel(positions[i1]), ToPixel(positions[i2]),
         [&](int index, float w0, float w1, float w2) {
           const float alpha =
               texture ? texture->SampleNearest(uv0.x * w0 + uv1.x * w1 + uv2.x * w2, uv0.y * w0 + uv1.y * w1 + uv2.y * w2).a
                       : 1.0f;
           if (alpha > cutoff) coverage[index] = 1;
         });
  }
}

}  // namespace engine
