#include "engine/window/Presentation.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(PresentationTest, FitsThePictureCentredWithBars) {
  struct Case {
    int windowWidth, windowHeight;
    float x, y, width, height;
  };
  // A 1080 x 1920 picture in windows of several shapes.
  const Case cases[] = {
      {540, 960, 0, 0, 540, 960},       // the same shape: no bars
      {1000, 960, 230, 0, 540, 960},    // wider: bars left and right
      {540, 1200, 0, 120, 540, 960},    // taller: bars above and below
      {2160, 3840, 0, 0, 2160, 3840},   // bigger: scaled up
      {0, 0, 0.21875f, 0, 0.5625f, 1},  // minimised: a one-pixel window
  };
  for (const Case& c : cases) {
    const Presentation p = Presentation::Fit(1080, 1920, c.windowWidth, c.windowHeight);
    EXPECT_FLOAT_EQ(p.x, c.x) << c.windowWidth << " x " << c.windowHeight;
    EXPECT_FLOAT_EQ(p.y, c.y) << c.windowWidth << " x " << c.windowHeight;
    EXPECT_FLOAT_EQ(p.width, c.width) << c.windowWidth << " x " << c.windowHeight;
    EXPECT_FLOAT_EQ(p.height, c.height) << c.windowWidth << " x " << c.windowHeight;
  }
}

TEST(PresentationTest, MapsWindowPointsToScreenPointsWithYUp) {
  // The picture is 1080 x 1920, shown at half size with 230-pixel bars left and right.
  const Presentation p = Presentation::Fit(1080, 1920, 1000, 960);
  struct Case {
    float wx, wy;
    bool onPicture;
    Vec2 screen;  // clamped onto the picture when off it
  };
  const Case cases[] = {
      {230, 0, true, {0, 1920}},         // the picture's top left corner
      {500, 480, true, {540, 960}},      // its middle
      {230, 959.5f, true, {0, 1}},       // its bottom row
      {769.5f, 959.5f, true, {1079, 1}}, // its bottom right pixel
      {100, 480, false, {0, 960}},       // on the left bar
      {900, 100, false, {1080, 1720}},   // on the right bar
      {500, -40, false, {540, 1920}},    // above the window (a drag that left it)
  };
  for (const Case& c : cases) {
    const std::optional<Vec2> on = p.ToScreen(c.wx, c.wy);
    EXPECT_EQ(on.has_value(), c.onPicture) << c.wx << ", " << c.wy;
    const Vec2 clamped = p.ToScreenClamped(c.wx, c.wy);
    EXPECT_NEAR(clamped.x, c.screen.x, 1e-3) << c.wx << ", " << c.wy;
    EXPECT_NEAR(clamped.y, c.screen.y, 1e-3) << c.wx << ", " << c.wy;
    if (on) {
      const Vec2 back = p.ToWindow(*on);
      EXPECT_NEAR(back.x, c.wx, 1e-3) << c.wx << ", " << c.wy;
      EXPECT_NEAR(back.y, c.wy, 1e-3) << c.wx << ", " << c.wy;
    }
  }
}

TEST(PointerSlotsTest, FingersTakeTheLowestFreeSlotAndKeepIt) {
  PointerSlots slots;
  EXPECT_EQ(slots.Take(PointerSlots::kMouse), 0);  // the mouse alone is pointer 0
  EXPECT_EQ(slots.Take(7001), 1);
  EXPECT_EQ(slots.Take(7002), 2);
  EXPECT_EQ(slots.Take(7001), std::nullopt);  // a finger already down keeps its slot
  EXPECT_EQ(slots.Free(PointerSlots::kMouse), 0);
  EXPECT_EQ(slots.Find(7002), 2);
  EXPECT_EQ(slots.Take(7003), 0);  // the freed slot is taken again
  EXPECT_EQ(slots.Free(7001), 1);
  EXPECT_EQ(slots.Free(7001), std::nullopt);  // a finger lifted twice frees nothing more
  EXPECT_EQ(slots.Find(7001), std::nullopt);
  EXPECT_EQ(slots.Free(9999), std::nullopt);  // a finger that never got a slot
}

TEST(PointerSlotsTest, AnEleventhFingerGetsNoSlotUntilOneIsLifted) {
  PointerSlots slots;
  for (int finger = 0; finger < PointerSlots::kSlots; ++finger) EXPECT_EQ(slots.Take(100 + finger), finger);
  EXPECT_EQ(slots.Take(200), std::nullopt);
  EXPECT_EQ(slots.Find(200), std::nullopt);
  EXPECT_EQ(slots.Free(104), 4);
  EXPECT_EQ(slots.Take(200), 4);
}

}  // namespace
}  // namespace engine
