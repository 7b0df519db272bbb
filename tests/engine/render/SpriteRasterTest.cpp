/*
 * Draws small scenes of solid sprites, masks, groups, lights and lines on an 8 x 8 screen and
 * compares the result with rows of letters. The camera has size 4, apart from the target texture
 * test, so world x maps to column x + 4 and world y to row 4 - y, counted from the top. Sprites
 * have whole-unit edges, which makes the expected pictures exact. Where a test changes something
 * after reading the screen, it steps the world before reading again.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"

namespace render_test {
namespace {

using engine::Color;
using Rows = std::vector<std::string>;

class SpriteRasterTest : public RenderTest {};

// Red spans x -3 to 1 and y -1 to 3, which is columns 1 to 4 and rows 1 to 4. Blue spans columns 3
// to 6 and rows 3 to 6. In the shared 2 x 2 block red wins because its order 1 is drawn after
// order 0.
TEST_F(SpriteRasterTest, OverlappingSpritesDrawInSortingOrder) {
  AddCamera();
  AddSprite("Red", Color::Red(), {-1, 1}, 4, 4, 1);
  AddSprite("Blue", Color::Blue(), {1, -1}, 4, 4, 0);
  EXPECT_EQ(Picture(), (Rows{"........",
                             ".RRRR...",
                             ".RRRR...",
                             ".RRRRBB.",
                             ".RRRRBB.",
                             "...BBBB.",
                             "...BBBB.",
                             "........"}));
}

TEST_F(SpriteRasterTest, MaskedSpriteShowsOnlyInsideOrOutsideTheMask) {
  AddCamera();
  AddSprite("Back", Color::Blue(), {0, 0}, 8, 8, 0);
  engine::SpriteRenderer* inside = AddSprite("Inside", Color::Red(), {-2, 0}, 4, 8, 1);
  inside->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  engine::SpriteRenderer* outside = AddSprite("Outside", Color::Green(), {2, 0}, 4, 8, 1);
  outside->maskInteraction = engine::MaskInteraction::VisibleOutsideMask;
  engine::SceneObject* maskObject = world().CreateObject("Mask");
  // The mask is 8 wide and 2 high about the centre, so it covers rows 3 and 4 across the full
  // width. Red shows just there, green just elsewhere, and the blue backdrop fills the rest.
  maskObject->AddComponent<engine::SpriteMask>()->SetSprite(engine::Sprite::CreateSolid(world(), Color::White(), 8, 2, 1));

  EXPECT_EQ(Picture(), (Rows{"BBBBGGGG",
                             "BBBBGGGG",
                             "BBBBGGGG",
                             "RRRRBBBB",
                             "RRRRBBBB",
                             "BBBBGGGG",
                             "BBBBGGGG",
                             "BBBBGGGG"}));
}

TEST_F(SpriteRasterTest, MaskInsideASortingGroupMasksOnlyThatGroup) {
  AddCamera();
  engine::SceneObject* group = world().CreateObject("Group");
  group->AddComponent<engine::SortingGroup>();
  engine::SceneObject* mask = world().CreateObject("Mask", group);
  // The mask covers columns 3 and 4 over the full height, so it also lies over the stranger's
  // area. Only the group's scope keeps it from revealing the stranger.
  mask->AddComponent<engine::SpriteMask>()->SetSprite(engine::Sprite::CreateSolid(world(), Color::White(), 2, 8, 1));
  engine::SpriteRenderer* member = AddSprite("Member", Color::Red(), {0, 2}, 8, 4);
  // Membership comes from the hierarchy: parenting the sprite under the group puts it in the same
  // mask scope.
  member->Owner().SetParent(group);
  member->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
  engine::SpriteRenderer* stranger = AddSprite("Stranger", Color::Green(), {0, -2}, 8, 4);
  stranger->maskInteraction = engine::MaskInteraction::VisibleInsideMask;

  // The stranger sees no mask of its own scope, so nothing of it shows.
  EXPECT_EQ(Picture(), (Rows{"...RR...", "...RR...", "...RR...", "...RR...",
                             "........", "........", "........", "........"}));
}

TEST_F(SpriteRasterTest, ColourMultipliesAndAlphaBlends) {
  AddCamera();
  AddSprite("White", Color::White(), {0, 0}, 8, 8);
  AddSprite("Tinted", Color::White(), {0, 0}, 2, 2, 1)->color = Color(1, 1, 0, 1);
  engine::SpriteRenderer* half = AddSprite("Half", Color::Blue(), {-3, -3}, 2, 2, 2);
  half->color = Color(1, 1, 1, 0.5f);
  const engine::Texture& screen = world().System<engine::RenderSystem>().Screen();
  EXPECT_EQ(Letter(screen.GetPixel32(4, 4)), 'Y');
  // Blue at alpha 0.5 over white: red and green are 0 x 0.5 + 1 x 0.5 = 0.5, stored as 128, while
  // blue stays 255 and the screen stays opaque.
  EXPECT_EQ(screen.GetPixel32(0, 0), (engine::Color32{128, 128, 255, 255}));
  // Pixel (2, 2) lies between the two small sprites, which cover pixels 3 to 4 and 0 to 1, so it
  // shows the untouched backdrop.
  EXPECT_EQ(Letter(screen.GetPixel32(2, 2)), 'W');
}

TEST_F(SpriteRasterTest, FlipMirrorsAboutThePivotAndTextureIsSampledNearest) {
  AddCamera();
  engine::Texture2D* texture = engine::Texture2D::Create(world(), 2, 1);
  texture->SetPixel(0, 0, Color::Red());
  texture->SetPixel(1, 0, Color::Green());
  texture->Apply();
  engine::SceneObject* o = world().CreateObject("Pair");
  auto* renderer = o->AddComponent<engine::SpriteRenderer>();
  // Two pixels per texel: a 4 x 2 unit sprite with its pivot at the lower left, at the centre.
  renderer->SetSprite(engine::Sprite::Create(world(), texture, {0, 0, 2, 1}, {0, 0}, 0.5f));
  EXPECT_EQ(Picture()[2], "....RRGG");
  EXPECT_EQ(Picture()[3], "....RRGG");
  renderer->flipX = true;
  world().Step();
  // The pivot sits at x = 0, so mirroring moves the sprite from columns 4 to 7 over to columns 0
  // to 3 and reverses its colours. Mirroring about the sprite's middle would have left it in
  // place.
  EXPECT_EQ(Picture()[3], "GGRR....");
  EXPECT_EQ(Picture()[5], "........");
  renderer->flipY = true;
  world().Step();
  // Flipping vertically about the same pivot moves the sprite from rows 2 and 3 down to rows 4 and
  // 5.
  EXPECT_EQ(Picture()[4], "GGRR....");
  EXPECT_EQ(Picture()[3], "........");
}

TEST_F(SpriteRasterTest, SortingGroupDrawsItsMembersTogetherAtItsPlace) {
  AddCamera();
  engine::SceneObject* group = world().CreateObject("Group");
  group->AddComponent<engine::SortingGroup>()->sortingOrder = 5;
  AddSprite("Inner", Color::Red(), {0, 0}, 4, 4, -100)->Owner().SetParent(group);
  AddSprite("Outer", Color::Green(), {0, 0}, 2, 2, 4);
  // The group's order 5 beats Outer's 4, and Inner's -100 counts only within the group. If -100
  // were compared with 4 directly, the row would read ..RGGR.. instead.
  EXPECT_EQ(Picture()[3], "..RRRR..");
}

TEST_F(SpriteRasterTest, HiddenDisabledAndCulledRenderersAreNotDrawn) {
  engine::Camera* camera = AddCamera();
  AddSprite("Disabled", Color::Red(), {-2, 0}, 2, 2)->SetEnabled(false);
  AddSprite("Inactive", Color::Red(), {0, 0}, 2, 2)->Owner().SetActive(false);
  engine::SpriteRenderer* culled = AddSprite("Culled", Color::Red(), {2, 0}, 2, 2);
  culled->Owner().SetLayer(8);
  // Clearing bit 8 hides layer 8 and leaves the other layers visible to the camera.
  camera->cullingMask = ~(1 << 8);
  AddSprite("NoSprite", Color::Red(), {0, 2}, 2, 2)->SetSprite(nullptr);
  for (const std::string& row : Picture()) EXPECT_EQ(row, "........");
}

TEST_F(SpriteRasterTest, GlobalLightTintsTheScene) {
  AddCamera();
  AddSprite("White", Color::White(), {0, 0}, 8, 8);
  engine::SceneObject* o = world().CreateObject("Night");
  auto* light = o->AddComponent<engine::Light2D>();
  light->global = true;
  light->color = Color(1, 1, 0);
  // The light's colour multiplies the sprite's: white times (1, 1, 0) is yellow. With the light
  // disabled the scene goes back to its unlit colours.
  EXPECT_EQ(Picture()[0], "YYYYYYYY");
  light->SetEnabled(false);
  world().Step();
  EXPECT_EQ(Picture()[0], "WWWWWWWW");
}

TEST_F(SpriteRasterTest, LineRendererDrawsItsSegmentsWithWidthAndColour) {
  AddCamera();
  engine::SceneObject* o = world().CreateObject("Line");
  auto* line = o->AddComponent<engine::LineRenderer>();
  line->SetPositions({{-4, 0.5f}, {4, 0.5f}});
  line->SetWidth(1, 1);
  line->SetColors(Color::Green(), Color::Green());
  const Rows picture = Picture();
  // A line of width 1 centred on y = 0.5 spans y 0 to 1, which is exactly row 3, so both
  // neighbouring rows must stay black.
  EXPECT_EQ(picture[3], "GGGGGGGG");
  EXPECT_EQ(picture[2], "........");
  EXPECT_EQ(picture[4], "........");
}

TEST_F(SpriteRasterTest, CameraViewportAndTargetTexture) {
  engine::Camera* camera = AddCamera(2);
  auto* target = engine::RenderTexture::Create(world(), 4, 4);
  camera->SetTargetTexture(target);
  AddSprite("Red", Color::Red(), {-1, 1}, 2, 2);
  camera->Render();
  // Size 2 shows 4 units in height on 4 pixels, so the scale is still one pixel per unit. The
  // sprite spans x -2 to 0 and y 0 to 2, the upper left quarter.
  EXPECT_EQ(Letters(*target), (Rows{"RR..", "RR..", "....", "...."}));
  // The screen itself has no camera now: black.
  EXPECT_EQ(Picture()[0], "........");
}

}  // namespace
}  // namespace render_test
