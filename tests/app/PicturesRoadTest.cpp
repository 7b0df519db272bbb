#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ShippedPack.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

// The shipped pack's drawings reach the runner's screenshots: the bedroom shows its props drawn,
// not as the colour boxes they fall back to.
class PicturesRoadTest : public shipped_pack::RoadTest {
 protected:
  PicturesRoadTest() : RoadTest("tovik-pictures-road") {}

  engine::Color32 ScreenAt(const engine::DecodedImage& shot, engine::Vec3 world) {
    const engine::Vec3 p = engine::Camera::Main(*this->world)->WorldToScreenPoint(world);
    const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
    EXPECT_TRUE(x >= 0 && y >= 0 && x < shot.width && y < shot.height) << x << ", " << y;
    return shot.pixels[static_cast<size_t>(y) * shot.width + x];
  }
};

bool Near(engine::Color32 a, engine::Color32 b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

TEST_F(PicturesRoadTest, TheBedroomScreenshotShowsTheBallDrawn) {
  Play(
      "expect scene HomeScreen01\ntap object Tile_Home\nexpect scene Level Selection Scene\n"
      "tap object Tile_Bedroom\nexpect scene Home_Floor1\nscreenshot bedroom.png");
  EXPECT_FALSE(world->GetLog().Contains("showing its colour box")) << "every shipped drawing draws";
  EXPECT_GT(world->System<engine::RenderSystem>().Drawings().RenderCount(), 10);

  auto bytes = world->Files().ReadAllBytes(data / "bedroom.png");
  ASSERT_TRUE(bytes);
  engine::DecodedImage shot;
  std::string error;
  ASSERT_TRUE(engine::DecodeImage(*bytes, shot, error)) << error;

  std::string missing;
  engine::SceneObject* ball = runner::FindOne(*world, "Ball", missing);
  ASSERT_NE(ball, nullptr) << missing;
  auto* look = ball->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  const engine::Texture2D* drawing = look->GetSprite()->GetTexture();
  ASSERT_EQ(drawing->Width(), 100);
  const engine::Bounds box = look->GetBounds();
  const engine::Vec3 c = box.center, e = box.extents;

  // Low in the ball: its red paint, texel for texel.
  const engine::Color32 paint = drawing->GetPixel32(50, 25);
  EXPECT_EQ(paint, (engine::Color32{0xE5, 0x39, 0x35, 255}));
  EXPECT_EQ(ScreenAt(shot, {c.x, c.y - e.y * 0.5f, 0}), paint);
  // The corners of its box are outside the round drawing: the room shows through, where the colour
  // box was red.
  for (const engine::Vec3 corner : {engine::Vec3{c.x - e.x * 0.9f, c.y + e.y * 0.9f, 0},
                                    engine::Vec3{c.x + e.x * 0.9f, c.y - e.y * 0.9f, 0}})
    EXPECT_FALSE(Near(ScreenAt(shot, corner), paint, 40)) << corner.x << ", " << corner.y;
  // Its dark outline crosses the row through its middle, left of the centre.
  int outline = 0;
  for (float f = -0.99f; f < 0; f += 0.02f)
    outline += Near(ScreenAt(shot, {c.x + e.x * f, c.y, 0}), {0x2B, 0x2B, 0x2B, 255}, 24);
  EXPECT_GE(outline, 1);
}

}  // namespace
