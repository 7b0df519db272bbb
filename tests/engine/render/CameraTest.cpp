/*
 * Checks how an orthographic Camera maps between world, screen and viewport, and which camera
 * counts as the main one. The size passed to AddCamera is half the visible height in world units;
 * the width follows from the aspect of the screen, viewport rectangle or target texture.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"

namespace render_test {
namespace {

using engine::Vec3;

class CameraTest : public RenderTest {};

void ExpectNear(Vec3 actual, Vec3 expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
  EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

TEST_F(CameraTest, ConversionsTable) {
  SetScreen(1920, 1080);
  engine::Camera* camera = AddCamera(5);
  camera->transform().SetPosition({10, -2, -10});
  // About 8.89 units, half the visible width at 16:9.
  const float halfWidth = 5.0f * 1920 / 1080;
  struct Case {
    Vec3 world, screen, viewport;
  };
  // 1080 pixels cover 10 units, so one unit is 108 pixels. In the fourth row y 0.5 is 2.5 above
  // the camera, or 270 pixels over the middle at 540, giving 810. The third component is the
  // distance from the camera plane: z 5 seen from -10 is 15. The last row lies outside the view
  // and is not clamped.
  const Case cases[] = {
      {{10, -2, 0}, {960, 540, 10}, {0.5f, 0.5f, 10}},
      {{10 - halfWidth, -7, 0}, {0, 0, 10}, {0, 0, 10}},
      {{10 + halfWidth, 3, 5}, {1920, 1080, 15}, {1, 1, 15}},
      {{10, 0.5f, -10}, {960, 810, 0}, {0.5f, 0.75f, 0}},
      {{10 + 2 * halfWidth, -12, 0}, {2880, -540, 10}, {1.5f, -0.5f, 10}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera->WorldToScreenPoint(c.world), c.screen, "world to screen");
    // Each pair is converted both ways, so the depth in the third component has to survive as
    // well.
    ExpectNear(camera->ScreenToWorldPoint(c.screen), c.world, "screen to world");
    ExpectNear(camera->WorldToViewportPoint(c.world), c.viewport, "world to viewport");
    ExpectNear(camera->ViewportToWorldPoint(c.viewport), c.world, "viewport to world");
    ExpectNear(camera->ScreenToViewportPoint(c.screen), c.viewport, "screen to viewport");
    ExpectNear(camera->ViewportToScreenPoint(c.viewport), c.screen, "viewport to screen");
  }
  EXPECT_FLOAT_EQ(camera->Aspect(), 1920.0f / 1080);
  EXPECT_EQ(camera->PixelWidth(), 1920);
  EXPECT_EQ(camera->PixelHeight(), 1080);
}

TEST_F(CameraTest, AspectFollowsTheScreenOrTheTargetTexture) {
  SetScreen(1080, 1920);
  engine::Camera* camera = AddCamera(5);
  EXPECT_FLOAT_EQ(camera->Aspect(), 1080.0f / 1920);
  EXPECT_FLOAT_EQ(camera->WorldViewRect().width, 10.0f * 1080 / 1920);
  camera->SetTargetTexture(engine::RenderTexture::Create(world(), 300, 100));
  EXPECT_FLOAT_EQ(camera->Aspect(), 3.0f);
  // The 300 by 100 texture makes the view 30 by 10 units, which puts its upper right corner at
  // (15, 5).
  ExpectNear(camera->WorldToScreenPoint({15, 5, 0}), {300, 100, 10}, "target texture corner");
}

TEST_F(CameraTest, RotatedCameraAndViewportRect) {
  SetScreen(200, 100);
  engine::Camera* camera = AddCamera(5);
  camera->viewportRect = {0.5f, 0, 0.5f, 1};  // right half: 100 x 100 pixels
  // The half is square, so 10 units span 100 pixels each way, and screen x starts at 100.
  ExpectNear(camera->WorldToScreenPoint({0, 0, 0}), {150, 50, 10}, "centre of the right half");
  ExpectNear(camera->WorldToScreenPoint({-5, -5, 0}), {100, 0, 10}, "lower left of the right half");
  camera->transform().SetRotation(engine::Quat::Euler(0, 0, 90));
  // Turned a quarter to the left, the camera's up points along world -x: world +x shows at the bottom.
  ExpectNear(camera->WorldToViewportPoint({5, 0, 0}), {0.5f, 0, 10}, "rotated");
  ExpectNear(camera->ViewportToWorldPoint({0.5f, 0, 10}), {5, 0, 0}, "rotated back");
}

TEST_F(CameraTest, MainCameraIsTheFirstEnabledTaggedOneElseTheFirstEnabled) {
  EXPECT_EQ(engine::Camera::Main(world()), nullptr);
  // Created first and without the tag, so finding tagged below shows that the tag outranks the
  // order of creation.
  auto* plain = world().CreateObject("Plain")->AddComponent<engine::Camera>();
  auto* tagged = AddCamera();
  auto* second = AddCamera();
  EXPECT_EQ(engine::Camera::Main(world()), tagged);
  tagged->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(world()), second);
  // Deactivating the owner rules a camera out just as disabling the component does, which leaves
  // the untagged one.
  second->Owner().SetActive(false);
  EXPECT_EQ(engine::Camera::Main(world()), plain);
  EXPECT_EQ(engine::Camera::Main(), plain);
}

}  // namespace
}  // namespace render_test
