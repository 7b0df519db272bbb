#include "engine/render/RasterTarget.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/render/Camera.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Four floats or ints worked on at once. Each lane computes exactly what the same scalar code would,
// so pictures do not change with how much of the work is done this way.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int __attribute__((vector_size(16)));

// The four bytes of a pixel as floats.
inline Float4 ToFloats(Color32 p) {
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), bytes = _mm_cvtsi32_si128(std::bit_cast<int>(p));
  return _mm_cvtepi32_ps(_mm_unpacklo_epi16(_mm_unpacklo_epi8(bytes, zero), zero));
#else
  return Float4{static_cast<float>(p.r), static_cast<float>(p.g), static_cast<float>(p.b), static_cast<float>(p.a)};
#endif
}

// Four floats of 0 to 255.5, each cut to its integer as a cast would, as the bytes of a pixel.
inline uint32_t ToBytes(Float4 v) {
#if defined(__SSE2__)
  const __m128i words = _mm_packs_epi32(_mm_cvttps_epi32(v), _mm_setzero_si128());
  return static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(words, words)));
#else
  const Int4 i = __builtin_convertvector(v, Int4);
  return static_cast<uint32_t>(i[0]) | static_cast<uint32_t>(i[1]) << 8 | static_cast<uint32_t>(i[2]) << 16 |
         static_cast<uint32_t>(i[3]) << 24;
#endif
}

float Edge(Vec2 a, Vec2 b, Vec2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

// Pixel centres on a shared edge belong to one triangle only: the one the edge is a left or top edge
// of (counter-clockwise winding, y up), so touching translucent triangles never blend a pixel twice.
bool OwnsEdge(Vec2 from, Vec2 to) {
  const float dx = to.x - from.x, dy = to.y - from.y;
  return dy < 0 || (dy == 0 && dx < 0);
}

// An upper bound of the relative rounding error of one float addition, with room to spare.
constexpr double kAddError = 1.0 / (1 << 22);

// One edge of a triangle as a row walk sees it: its end points, the change of its value from one pixel
// to the next along a row, and whether pixel centres exactly on it belong to the triangle.
struct RowEdge {
  Vec2 from, to;
  float step;
  bool owned;
  double perStep;  // 1 / |step|

  RowEdge(Vec2 f, Vec2 t)
      : from(f), to(t), step(-(t.y - f.y)), owned(OwnsEdge(f, t)), perStep(1 / std::abs(static_cast<double>(step))) {}
  bool Admits(float value) const { return !(value < 0) && (owned || value != 0); }

  // How many pixels from here an edge surely fails, when its value rises along the row and fails at
  // value; and how many after this one it surely admits, when its value falls and admits value.
  // After k steps the sum lies within k rounding errors of value + k * step, each at most kAddError
  // times the largest magnitude on the way, which is |value| while the sum keeps its sign. So with
  // q = |value / step|, the edge fails for any k below (q - e) / (1 + e q), and admits for any k below
  // q / (1 + e q) (e = kAddError); both grow with q and stay above q - e (1 + q^2), and a row longer
  // than limit needs no more than limit + 2 in place of q.
  int StepsStillFailing(float value, int limit) const { return Sure(-static_cast<double>(value), limit, kAddError); }
  int StepsStillAdmitting(float value, int limit) const {
    return step == 0 ? limit : Sure(static_cast<double>(value), limit, 0);
  }

 private:
  int Sure(double magnitude, int limit, double offset) const {
    const double q = std::min(magnitude * perStep, limit + 2.0);
    if (!(q >= 0) || !std::isfinite(perStep)) return 0;  // infinite or undefined values: test every pixel
    const double k = q - offset - kAddError * q * q;
    // One pixel spare for the rounding of these few operations in doubles.
    return k < 1 ? 0 : std::min(static_cast<int>(k) - 1, limit);
  }
};

inline uint8_t FastByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// The factors of straight-alpha "over" for a source alpha a (0 < a < 1) onto a pixel of alpha dstA:
// out = min(source, 1) * s + pixel * k for each colour channel, and the alpha out.
struct OverFactors {
  float s, k;
  uint8_t alpha;
  uint16_t dstTag;  // pixel alpha + 1 the factors were made for; 0: none yet

  static OverFactors For(float a, uint8_t dstA) {
    const float da = dstA * (1 / 255.0f), keep = da * (1 - a);
    const float outA = a + keep;
    return {a / outA, keep / (255.0f * outA), FastByte(outA), static_cast<uint16_t>(dstA + 1)};
  }
};

// Colour channels r, g, b already at most 1 ("over" takes min(channel, 1)), blended onto the pixel.
inline void BlendClamped(Color32& dst, const OverFactors& f, float r, float g, float b) {
  Float4 v = Float4{r, g, b, 0} * f.s + ToFloats(dst) * f.k;
  // FastByte on each lane: clamped to 0..1, scaled, rounded. Lane 3 gives way to the alpha.
  v = v > 0.0f ? v : Float4{};
  v = v < 1.0f ? v : Float4{1, 1, 1, 1};
  dst = std::bit_cast<Color32>((ToBytes(v * 255.0f + 0.5f) & 0xFFFFFFu) | static_cast<uint32_t>(f.alpha) << 24);
}

// Straight-alpha "over" blending of c (channels 0..1) onto the pixel.
void Blend(Color32& dst, float r, float g, float b, float a) {
  if (a <= 0) return;
  if (a >= 1) {
    dst = {FastByte(r), FastByte(g), FastByte(b), 255};
    return;
  }
  BlendClamped(dst, OverFactors::For(a, dst.a), std::min(r, 1.0f), std::min(g, 1.0f), std::min(b, 1.0f));
}

void Blend(Color32& dst, Color c) { Blend(dst, c.r, c.g, c.b, std::min(c.a, 1.0f)); }

// u, v interpolated with the weights of the corners: (uv0 w0 + uv1 w1) + uv2 w2 in lanes 0 and 1.
inline Float4 Interpolate(Float4 uv0, Float4 uv1, Float4 uv2, Float4 w) { return uv0 * w[0] + uv1 * w[1] + uv2 * w[2]; }

uint32_t Bits(float v) { return std::bit_cast<uint32_t>(v); }

bool ValidTriangle(int count, int i0, int i1, int i2) {
  return i0 >= 0 && i1 >= 0 && i2 >= 0 && i0 < count && i1 < count && i2 < count;
}

}  // namespace

// What a textured draw makes of each texel byte, worked out once per tint exactly as the blend would
// work it out pixel by pixel: colour channel v gives v * k, alpha v gives v * ka.
struct RasterTarget::TexelTables {
  enum Kind : uint8_t { Skip, Cover, Over };

  std::array<uint32_t, 3> colorKey{};  // bits of kr, kg, kb the colour rows were made for
  uint32_t alphaKey = 0;
  bool colorMade = false, alphaMade = false;
  uint32_t opaque[3][256];  // FastByte(v * k) in its place in a pixel: the channel of a texel covering it
  float clamped[3][256];   // min(v * k, 1): the channel of a texel blended over it
  Kind kind[256];          // what a texel of that alpha does
  float alpha[256];
  OverFactors factors[256];  // per texel alpha, made when first needed for a pixel alpha

  void Prepare(float kr, float kg, float kb, float ka) {
    const std::array<uint32_t, 3> colors{Bits(kr), Bits(kg), Bits(kb)};
    if (!colorMade || colors != colorKey) {
      const float k[3] = {kr, kg, kb};
      for (int c = 0; c < 3; ++c)
        for (int v = 0; v < 256; ++v) {
          opaque[c][v] = static_cast<uint32_t>(FastByte(v * k[c])) << (8 * c);
          clamped[c][v] = std::min(v * k[c], 1.0f);
        }
      colorKey = colors;
      colorMade = true;
    }
    if (!alphaMade || Bits(ka) != alphaKey) {
      for (int v = 0; v < 256; ++v) {
        alpha[v] = v * ka;
        kind[v] = v == 0 || alpha[v] <= 0 ? Skip : alpha[v] >= 1 ? Cover : Over;
        factors[v].dstTag = 0;
      }
      alphaKey = Bits(ka);
      alphaMade = true;
    }
  }
};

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

RasterTarget::~RasterTarget() = default;

Vec2 RasterTarget::ToPixel(Vec3 p) const { return {m_[0] * p.x + m_[1] * p.y + m_[2], m_[3] * p.x + m_[4] * p.y + m_[5]}; }

void RasterTarget::SetMask(MaskInteraction interaction, const std::vector<uint8_t>* coverage) {
  interaction_ = interaction;
  coverage_ = coverage;
}

bool RasterTarget::MaskHidesAll() const { return interaction_ == MaskInteraction::VisibleInsideMask && !coverage_; }

const uint8_t* RasterTarget::MaskTest(bool& wantInside) const {
  wantInside = interaction_ == MaskInteraction::VisibleInsideMask;
  return interaction_ == MaskInteraction::None || !coverage_ ? nullptr : coverage_->data();
}

// Calls shade(index, weights) for each pixel centre inside the triangle, weights holding those of
// a, b and c in lanes 0 to 2.
template <class Shade>
void RasterTarget::Fill(Vec2 a, Vec2 b, Vec2 c, Shade&& shade) const {
  float area = Edge(a, b, c);
  if (!(std::abs(area) > 1e-12f)) return;
  // The edge tests run counter-clockwise; each edge's value weighs the corner opposite it.
  const bool flipped = area < 0;
  const Vec2 p0 = a, p1 = flipped ? c : b, p2 = flipped ? b : c;
  area = std::abs(area);
  const RowEdge opposite0(p1, p2), opposite1(p2, p0), opposite2(p0, p1);
  const std::array<const RowEdge*, 3> edges{&opposite0, flipped ? &opposite2 : &opposite1,
                                            flipped ? &opposite1 : &opposite2};  // weighing a, b, c
  const int xMin = std::max(static_cast<int>(std::floor(std::min({a.x, b.x, c.x}))), static_cast<int>(rect_.x));
  const int yMin = std::max(static_cast<int>(std::floor(std::min({a.y, b.y, c.y}))), static_cast<int>(rect_.y));
  const int xMax = std::min(static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}))), static_cast<int>(rect_.XMax()));
  const int yMax = std::min(static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}))), static_cast<int>(rect_.YMax()));
  if (xMin >= xMax || yMin >= yMax) return;
  const int width = pixels_.Width();
  const float inv = 1 / area;
  const Float4 step{edges[0]->step, edges[1]->step, edges[2]->step, 0};
  auto inside = [&](Float4 v) { return edges[0]->Admits(v[0]) && edges[1]->Admits(v[1]) && edges[2]->Admits(v[2]); };
  // Each row starts from its own values at the left of the box and adds a constant step a pixel, so a
  // pixel's values are the same sums whatever part of the row is drawn. Adding a constant never
  // reverses a value's direction, so each edge test changes at most once along the row: the pixels
  // inside form one run. Bounds of where the run can start and end, safe whatever the rounding, spare
  // the tests on most pixels; the tests decide the few pixels near either end.
  // Rows go four at a time: stepping to the runs is a chain of dependent additions per row, and four
  // chains side by side take no longer than one.
  constexpr int kRows = 4, kNoRun = -1;
  for (int y0 = yMin; y0 < yMax; y0 += kRows) {
    Float4 v[kRows];
    int skip[kRows];  // pixels from the left of the box that surely lie before the run, or kNoRun
    int common = kNoRun;
    for (int r = 0; r < kRows; ++r) {
      const Vec2 start{xMin + 0.5f, y0 + r + 0.5f};
      v[r] = Float4{Edge(edges[0]->from, edges[0]->to, start), Edge(edges[1]->from, edges[1]->to, start),
                    Edge(edges[2]->from, edges[2]->to, start), 0};
      skip[r] = y0 + r < yMax ? 0 : kNoRun;
      for (int i = 0; i < 3 && skip[r] != kNoRun; ++i) {
        const RowEdge& e = *edges[i];
        if (e.Admits(v[r][i])) continue;
        if (e.step <= 0) skip[r] = kNoRun;  // falling or level and already failing: fails all along
        else if (e.step > 0) skip[r] = std::max(skip[r], e.StepsStillFailing(v[r][i], xMax - xMin));
      }
      if (skip[r] != kNoRun) common = common == kNoRun ? skip[r] : std::min(common, skip[r]);
    }
    if (common == kNoRun) continue;
    for (int k = 0; k < common; ++k)
      for (Float4& row : v) row += step;
    for (int r = 0; r < kRows; ++r) {
      if (skip[r] == kNoRun) continue;
      int x = xMin + common;
      for (const int to = xMin + skip[r]; x < to; ++x) v[r] += step;
      for (; x < xMax && !inside(v[r]); ++x) v[r] += step;
      if (x >= xMax) continue;
      int sure = xMax - x;
      for (int i = 0; i < 3; ++i)
        if (!(edges[i]->step > 0)) sure = std::min(sure, 1 + edges[i]->StepsStillAdmitting(v[r][i], xMax - x - 1));
      int index = (y0 + r) * width + x;
      Float4 value = v[r];
      for (const int to = x + sure; x < to; ++x, ++index, value += step) shade(index, value * inv);
      for (; x < xMax && inside(value); ++x, ++index, value += step) shade(index, value * inv);
    }
  }
}

void RasterTarget::DrawTriangles(std::span<const Vec3> positions, std::span<const Vec2> uvs,
                                 std::span<const int> triangles, const Texture* texture, Color tint) {
  if (positions.size() != uvs.size()) return;
  if (texture && texture->Data().empty()) return;
  const Color lit{tint.r * tint_.r, tint.g * tint_.g, tint.b * tint_.b, std::min(tint.a, 1.0f)};
  if (lit.a <= 0 || MaskHidesAll()) return;
  bool wantInside = false;
  const uint8_t* mask = MaskTest(wantInside);
  Color32* data = pixels_.MutableData().data();
  const int n = static_cast<int>(positions.size());

  if (!texture) {
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
      if (!ValidTriangle(n, i0, i1, i2)) continue;
      Fill(ToPixel(positions[i0]), ToPixel(positions[i1]), ToPixel(positions[i2]), [&](int index, Float4) {
        if (mask && (mask[index] != 0) != wantInside) return;
        Blend(data[index], lit);
      });
    }
    return;
  }

  const float k = 1 / 255.0f;
  if (!tables_) tables_ = std::make_unique<TexelTables>();
  tables_->Prepare(lit.r * k, lit.g * k, lit.b * k, lit.a * k);
  TexelTables& tables = *tables_;
  // The nearest texel, as Texture::SampleNearest finds it.
  const Color32* texels = texture->Data().data();
  const int tw = texture->Width(), th = texture->Height();
  const Float4 size{static_cast<float>(tw), static_cast<float>(th), 0, 0};
  const Float4 last{static_cast<float>(tw - 1), static_cast<float>(th - 1), 0, 0};
  auto draw = [&](auto repeat, auto masked) {
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
      const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
      if (!ValidTriangle(n, i0, i1, i2)) continue;
      const Float4 uv0{uvs[i0].x, uvs[i0].y, 0, 0}, uv1{uvs[i1].x, uvs[i1].y, 0, 0}, uv2{uvs[i2].x, uvs[i2].y, 0, 0};
      Fill(ToPixel(positions[i0]), ToPixel(positions[i1]), ToPixel(positions[i2]), [&](int index, Float4 w) {
        if constexpr (masked) {
          if ((mask[index] != 0) != wantInside) return;
        }
        Float4 uv = Interpolate(uv0, uv1, uv2, w);
        if constexpr (repeat) uv = Float4{uv[0] - std::floor(uv[0]), uv[1] - std::floor(uv[1]), 0, 0};
        // Clamped before the cut to an integer rather than after: the same texel for any coordinate
        // an int holds, in fewer steps.
        Float4 at = uv * size;
        at = at > 0.0f ? at : Float4{};
        at = at < last ? at : last;
        const Int4 texel = __builtin_convertvector(at, Int4);
        const Color32 s = texels[static_cast<size_t>(texel[1]) * tw + texel[0]];
        const TexelTables::Kind kind = tables.kind[s.a];
        if (kind == TexelTables::Skip) return;
        Color32& dst = data[index];
        if (kind == TexelTables::Cover) {
          dst = std::bit_cast<Color32>(tables.opaque[0][s.r] | tables.opaque[1][s.g] | tables.opaque[2][s.b] | 0xFF000000u);
          return;
        }
        OverFactors& f = tables.factors[s.a];
        if (f.dstTag != dst.a + 1) f = OverFactors::For(tables.alpha[s.a], dst.a);
        BlendClamped(dst, f, tables.clamped[0][s.r], tables.clamped[1][s.g], tables.clamped[2][s.b]);
      });
    }
  };
  const bool repeat = texture->wrapMode == WrapMode::Repeat;
  if (repeat && mask) draw(std::true_type{}, std::true_type{});
  else if (repeat) draw(std::true_type{}, std::false_type{});
  else if (mask) draw(std::false_type{}, std::true_type{});
  else draw(std::false_type{}, std::false_type{});
}

void RasterTarget::DrawColoredTriangles(std::span<const Vec3> positions, std::span<const Color> colors,
                                        std::span<const int> triangles) {
  if (positions.size() != colors.size() || MaskHidesAll()) return;
  bool wantInside = false;
  const uint8_t* mask = MaskTest(wantInside);
  auto& data = pixels_.MutableData();
  const int n = static_cast<int>(positions.size());
  for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
    const int i0 = triangles[t], i1 = triangles[t + 1], i2 = triangles[t + 2];
    if (!ValidTriangle(n, i0, i1, i2)) continue;
    const Color c0 = colors[i0], c1 = colors[i1], c2 = colors[i2];
    Fill(ToPixel(positions[i0]), ToPixel(positions[i1]), ToPixel(positions[i2]), [&](int index, Float4 w) {
      if (mask && (mask[index] != 0) != wantInside) return;
      const Color c = c0 * w[0] + c1 * w[1] + c2 * w[2];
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
    if (!ValidTriangle(n, i0, i1, i2)) continue;
    const Float4 uv0{uvs[i0].x, uvs[i0].y, 0, 0}, uv1{uvs[i1].x, uvs[i1].y, 0, 0}, uv2{uvs[i2].x, uvs[i2].y, 0, 0};
    Fill(ToPixel(positions[i0]), ToPixel(positions[i1]), ToPixel(positions[i2]), [&](int index, Float4 w) {
      const Float4 uv = Interpolate(uv0, uv1, uv2, w);
      const float alpha = texture ? texture->SampleNearest(uv[0], uv[1]).a : 1.0f;
      if (alpha > cutoff) coverage[index] = 1;
    });
  }
}

}  // namespace engine
