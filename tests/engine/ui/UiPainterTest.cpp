/*
 * Builds small canvases out of flat coloured images and reads single pixels back to see what was
 * painted and in which order. The sample points are chosen so that each separates two outcomes,
 * such as inside and outside a fill, a mask or an overlap. No test asks for a render itself;
 * PixelAt relies on Screen() to return a picture with the canvases in it.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;

class UiPainterTest : public testing_support::UiTest {
 protected:
  Color32 PixelAt(int x, int y) { return world().System<engine::RenderSystem>().Screen().GetPixel32(x, y); }
};

TEST_F(UiPainterTest, ScreenCanvasesAreDrawnOverTheScreenPicture) {
  engine::Canvas* canvas = MakeCanvas();
  auto* bar = MakeImage("Bar", &canvas->Owner(), {0, 0, 100, 100})->GetComponent<engine::Image>();
  bar->color = Color::Red();
  bar->type = engine::ImageType::Filled;
  bar->fillMethod = engine::FillMethod::Horizontal;
  // Half of the 100 px bar leaves red up to x = 50, so 25 is filled and 75 shows the black behind
  // it.
  bar->SetFillAmount(0.5f);

  engine::SceneObject* faded = MakeImage("Faded", &canvas->Owner(), {200, 0, 100, 100});
  faded->AddComponent<engine::CanvasGroup>()->alpha = 0.5f;

  engine::SceneObject* view = MakeImage("View", &canvas->Owner(), {400, 0, 100, 100});
  view->GetComponent<engine::Image>()->color = Color::Blue();
  // The mask clips the child but not the view's own image. The child starts at (400 + 50, 50) and
  // would reach x = 550, but the mask ends at 500: (425, 25) is still blue, (475, 75) is green and
  // (525, 75) stays black.
  view->AddComponent<engine::RectMask>();
  MakeImage("Inside", view, {50, 50, 100, 100})->GetComponent<engine::Image>()->color = Color::Green();

  EXPECT_EQ(PixelAt(25, 50), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(PixelAt(75, 50), (Color32{0, 0, 0, 255}));  // past the fill
  const Color32 grey = PixelAt(250, 50);
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(grey.r, 128, 1);  // white at half alpha over black
  EXPECT_EQ(PixelAt(425, 25), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(PixelAt(475, 75), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(PixelAt(525, 75), (Color32{0, 0, 0, 255}));  // clipped by the mask
}

TEST_F(UiPainterTest, HigherSortingOrderIsDrawnOnTop) {
  // The higher canvas is made first, so painting in order of creation would leave red on top and
  // fail.
  engine::Canvas* top = MakeCanvas("Top", 3);
  engine::Canvas* bottom = MakeCanvas("Bottom", 0);
  MakeImage("A", &top->Owner(), {0, 0, 100, 100})->GetComponent<engine::Image>()->color = Color::Green();
  MakeImage("B", &bottom->Owner(), {0, 0, 100, 100})->GetComponent<engine::Image>()->color = Color::Red();
  EXPECT_EQ(PixelAt(50, 50), (Color32{0, 255, 0, 255}));
}

// A world canvas (a creator's panel standing in its scene) shows where its camera sees it, under the
// screen's own canvases.
TEST_F(UiPainterTest, WorldCanvasesDrawWhereTheirCameraSeesThemUnderScreenCanvases) {
  engine::SceneObject* camObject = world().CreateObject("Camera");
  camObject->transform().SetPosition({0, 0, -10});
  auto* camera = camObject->AddComponent<engine::Camera>();
  camera->orthographicSize = 5;  // 108 px a unit, (0, 0) at the screen's centre

  // Its sorting order of 5 is above the Hud's 0, yet it must still end up underneath: the render
  // mode decides before the sorting order does.
  engine::Canvas* panel = MakeCanvas("Panel", 5);
  panel->renderMode = engine::CanvasRenderMode::World;
  panel->size = {4, 2};
  panel->camera = camera;
  engine::RectTransform* full = MakeRect("Full", &panel->Owner(), {});
  full->Stretch();
  full->Owner().AddComponent<engine::Image>()->color = Color::Red();

  engine::Canvas* hud = MakeCanvas("Hud", 0);
  // Covers x 1000 to 1100 and y 500 to 600, wholly within the panel's area, so (1050, 550) lies in
  // both and shows which was painted last.
  MakeImage("Corner", &hud->Owner(), {1000, 500, 100, 100})->GetComponent<engine::Image>()->color = Color::Blue();

  EXPECT_EQ(PixelAt(800, 540), (Color32{255, 0, 0, 255}));   // inside the panel's 744..1176 x 432..648
  EXPECT_NE(PixelAt(700, 540), (Color32{255, 0, 0, 255}));   // left of it
  EXPECT_EQ(PixelAt(1050, 550), (Color32{0, 0, 255, 255}));  // the screen canvas covers it
}

}  // namespace
