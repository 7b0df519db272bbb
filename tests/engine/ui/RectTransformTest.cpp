/*
 * Checks how a RectTransform turns anchors, pivot, position and size into a rectangle, in canvas
 * units and in screen pixels. The fixture builds one canvas with a panel on it, and the tests hang
 * children on either and compare the result with numbers worked out by hand. No test steps the
 * world between changing a field and reading a rectangle, so the results have to follow the
 * current values. Later tests put a scale factor, a new screen size or a camera between canvas
 * units and pixels.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/platform/DeviceProfile.h"
#include "engine/render/Texture.h"  // before Camera.h, whose inline setter needs RenderTexture
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Rect;
using engine::RectTransform;
using engine::Vec2;

// The tolerance absorbs float rounding; the label tells which table row or stage failed.
void ExpectRect(const Rect& actual, const Rect& expected, const std::string& label) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << label;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << label;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << label;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << label;
}

class RectTransformTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    panel = MakeRect("Panel", &canvas->Owner(), {100, 100, 800, 400});
  }
  engine::Canvas* canvas = nullptr;
  RectTransform* panel = nullptr;
};

TEST_F(RectTransformTest, AnchoringTable) {
  struct Case {
    const char* label;
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect expected;  // in canvas space; the panel is (100, 100, 800, 400)
  };
  // The size is the anchor span plus sizeDelta, and the pivot point of that size lands on the
  // anchor point plus anchoredPosition. "stretched with insets": the span 800 x 400 plus (-20,
  // -40) gives 780 x 360, and going back half of that from the panel's centre (500, 300) gives
  // (110, 120). "off-centre pivot": 500 - 0.25 * 40 = 490 and 300 - 1 * 20 = 280.
  const Case cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 275, 100, 50}},
      {"lower left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {30, 40}, {110, 120, 30, 40}},
      {"upper right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {840, 440, 50, 50}},
      {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {110, 120, 780, 360}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 60}, {100, 440, 800, 60}},
      {"stretched and moved", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {0, 0}, {105, 105, 800, 400}},
      {"middle half", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 10}, {0, 20}, {300, 300, 400, 20}},
      {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 1}, {0, 0}, {40, 20}, {490, 280, 40, 20}},
  };
  for (const Case& c : cases) {
    RectTransform* rt = MakeRect(c.label, &panel->Owner(), {});
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->CanvasRect(), c.expected, c.label);
    ExpectRect(rt->ScreenRect(), c.expected, c.label);  // one canvas unit per pixel
  }
}

TEST_F(RectTransformTest, OffsetsEditTheEdgesAndRoundTrip) {
  RectTransform* rt = MakeRect("Child", &panel->Owner(), {});
  // A lopsided pivot makes the offsets differ from anchoredPosition, so code that mixed the two up
  // would fail here.
  rt->pivot = {0.3f, 0.7f};
  // Insets are added to the panel's corners: the lower left goes to (110, 120) and the upper right
  // to (900 - 30, 500 - 40) = (870, 460), which leaves 760 x 340.
  rt->Stretch({10, 20}, {-30, -40});
  ExpectRect(rt->CanvasRect(), {110, 120, 760, 340}, "stretched");
  EXPECT_NEAR(rt->OffsetMin().x, 10, 1e-4);
  EXPECT_NEAR(rt->OffsetMin().y, 20, 1e-4);
  EXPECT_NEAR(rt->OffsetMax().x, -30, 1e-4);
  EXPECT_NEAR(rt->OffsetMax().y, -40, 1e-4);

  // Only the upper right corner may move, to (900, 500); the lower left stays at (110, 120), so
  // the size becomes 790 x 380.
  rt->SetOffsetMax({0, 0});
  ExpectRect(rt->CanvasRect(), {110, 120, 790, 380}, "upper right edge moved");

  // The anchors are still stretched, so this asks for a full size of 200 x 100 and not for a
  // sizeDelta of that value.
  rt->SetSize({200, 100});
  EXPECT_NEAR(rt->Size().x, 200, 1e-4);
  EXPECT_NEAR(rt->Size().y, 100, 1e-4);
}

TEST_F(RectTransformTest, ScaleAppliesAboutThePivotAndToChildren) {
  panel->Owner().transform().SetLocalScale({2, 0.5f, 1});
  RectTransform* child = MakeRect("Child", &panel->Owner(), {10, 10, 100, 100});
  // The panel's pivot is its lower left corner at (100, 100).
  ExpectRect(panel->CanvasRect(), {100, 100, 1600, 200}, "panel");
  // The child's offset is scaled along with its size: 100 + 10 * 2 = 120 and 100 + 10 * 0.5 = 105,
  // then 100 x 100 becomes 200 x 50.
  ExpectRect(child->CanvasRect(), {120, 105, 200, 50}, "child");
  EXPECT_EQ(child->CanvasScale(), (Vec2{2, 0.5f}));
}

TEST_F(RectTransformTest, ParentRectSkipsObjectsWithoutOne) {
  engine::SceneObject* group = world().CreateObject("Group", &panel->Owner());
  RectTransform* child = MakeRect("Child", group, {0, 0, 10, 10});
  // The group has no RectTransform, so the search goes on up to the panel. Above the panel there
  // is only the canvas, which gives null.
  EXPECT_EQ(child->ParentRect(), panel);
  EXPECT_EQ(panel->ParentRect(), nullptr);
  EXPECT_EQ(child->RootCanvas(), canvas);
  ExpectRect(child->CanvasRect(), {100, 100, 10, 10}, "child");
}

TEST_F(RectTransformTest, ScalerTable) {
  struct Case {
    const char* label;
    engine::CanvasScaleMode mode;
    float constantFactor;
    Vec2 reference;
    float match;
    float expectedFactor;
  };
  // The screen is 1920 x 1080. Scaling with the screen compares it with the reference: by width
  // 1920 / 960 = 2, by height 1080 / 540 = 2. "blend" has the ratios 1 and 2 and expects their
  // geometric mean, about 1.414, not the average 1.5. A zero factor or a zero reference width
  // gives 1, which keeps the division for the canvas size valid.
  const Case cases[] = {
      {"constant 1", engine::CanvasScaleMode::ConstantPixelSize, 1, {}, 0, 1},
      {"constant 2", engine::CanvasScaleMode::ConstantPixelSize, 2, {}, 0, 2},
      {"constant 0 falls back to 1", engine::CanvasScaleMode::ConstantPixelSize, 0, {}, 0, 1},
      {"by width", engine::CanvasScaleMode::ScaleWithScreenSize, 1, {960, 540}, 0, 2},
      {"by height", engine::CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 540}, 1, 2},
      {"blend", engine::CanvasScaleMode::ScaleWithScreenSize, 1, {1920, 540}, 0.5f, std::sqrt(2.0f)},
      {"bad reference", engine::CanvasScaleMode::ScaleWithScreenSize, 1, {0, 540}, 0, 1},
  };
  for (const Case& c : cases) {
    canvas->scaleMode = c.mode;
    canvas->scaleFactor = c.constantFactor;
    canvas->referenceResolution = c.reference;
    canvas->matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas->ScaleFactor(), c.expectedFactor, 1e-4) << c.label;
    EXPECT_NEAR(canvas->CanvasSize().x, 1920 / c.expectedFactor, 1e-2) << c.label;
  }
  canvas->scaleMode = engine::CanvasScaleMode::ScaleWithScreenSize;
  canvas->referenceResolution = {960, 540};
  canvas->matchWidthOrHeight = 0;
  // At factor 2 the panel covers x 200 to 1800 and y 200 to 1000 in pixels, so x = 1700 is inside
  // and 1850 is past the right edge.
  ExpectRect(panel->ScreenRect(), {200, 200, 1600, 800}, "panel on a scaled canvas");
  EXPECT_TRUE(panel->ContainsScreenPoint({1700, 900}));
  EXPECT_FALSE(panel->ContainsScreenPoint({1850, 900}));
}

TEST_F(RectTransformTest, StretchedRootFollowsTheScreenSize) {
  RectTransform* full = MakeRect("Full", &canvas->Owner(), {});
  full->Stretch();
  ExpectRect(full->ScreenRect(), {0, 0, 1920, 1080}, "default screen");
  // The canvas is not touched after this; the new size has to be picked up when the rectangle is
  // next read.
  world().Device().screenWidth = 800;
  world().Device().screenHeight = 600;
  ExpectRect(full->ScreenRect(), {0, 0, 800, 600}, "smaller screen");
}

TEST_F(RectTransformTest, WorldCanvasIsSeenThroughItsCamera) {
  engine::SceneObject* camObject = world().CreateObject("Camera");
  camObject->transform().SetPosition({0, 0, -10});
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;  // 1080 px show 10 units: 108 px a unit, (0, 0) at the centre

  engine::Canvas* worldCanvas = MakeCanvas("WorldCanvas");
  worldCanvas->renderMode = engine::CanvasRenderMode::World;
  worldCanvas->size = {4, 2};
  worldCanvas->camera = camera;
  RectTransform* full = MakeRect("Full", &worldCanvas->Owner(), {});
  full->Stretch();
  full->Owner().AddComponent<engine::Image>();

  // 4 x 2 units at 108 px are 432 x 216, centred on (960, 540): 960 - 216 = 744 and 540 - 108 =
  // 432.
  ExpectRect(full->ScreenRect(), {744, 432, 432, 216}, "world canvas");
  auto& ui = world().System<engine::UiSystem>();
  // A null result has to stop the test here, because the next line dereferences it. The miss
  // further down, at x = 700, is left of the edge at 744.
  ASSERT_NE(ui.Raycast({960, 540}), nullptr);
  EXPECT_EQ(ui.Raycast({960, 540})->Owner().Name(), "Full");
  EXPECT_EQ(ui.Raycast({700, 540}), nullptr);
}

}  // namespace
