/*
 * Converts colours to hue, saturation and value, compares them with a table, and converts the
 * result back to the colour it came from.
 */
#include <gtest/gtest.h>

#include "engine/math/ColorHsv.h"

namespace {

TEST(ColorHsvTest, ColoursGoToHueSaturationValueAndBack) {
  const struct {
    engine::Color rgb;
    engine::Hsv hsv;
  } cases[] = {
      {{1, 0, 0, 1}, {0, 1, 1}},
      {{0, 1, 0, 1}, {1.0f / 3, 1, 1}},
      {{0, 0, 1, 1}, {2.0f / 3, 1, 1}},
      {{1, 0, 1, 1}, {5.0f / 6, 1, 1}},  // a hue past blue wraps below 1
      {{0.5f, 0.25f, 0.25f, 1}, {0, 0.5f, 0.5f}},
      {{0.4f, 0.4f, 0.4f, 1}, {0, 0, 0.4f}},  // a grey: no hue, no saturation
      {{0, 0, 0, 1}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    const engine::Hsv hsv = engine::ToHsv(c.rgb);
    EXPECT_NEAR(hsv.h, c.hsv.h, 1e-6) << c.rgb.r << " " << c.rgb.g << " " << c.rgb.b;
    EXPECT_NEAR(hsv.s, c.hsv.s, 1e-6);
    EXPECT_NEAR(hsv.v, c.hsv.v, 1e-6);
    // Uses the computed values, so this checks the round trip. FromHsv takes no alpha, and the
    // result is opaque.
    const engine::Color back = engine::FromHsv(hsv.h, hsv.s, hsv.v);
    EXPECT_NEAR(back.r, c.rgb.r, 1e-6);
    EXPECT_NEAR(back.g, c.rgb.g, 1e-6);
    EXPECT_NEAR(back.b, c.rgb.b, 1e-6);
    EXPECT_FLOAT_EQ(back.a, 1);
  }
}

}  // namespace
