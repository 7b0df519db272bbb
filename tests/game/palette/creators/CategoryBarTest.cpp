/*
 * Checks how a category tab widens on a click to spread out its sub-category tabs and narrows
 * again on the next one. Build makes the tab, its separate background and the sub-tabs under one
 * canvas and runs a frame, so it has to come before a click. A click starts a slide that takes
 * several frames; Settle steps the world until bar->slide turns false, and the sizes and positions
 * are then read off the rectangles.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/palette/creators/CharacterCreatorCategoryUI.h"
#include "support/TestWorld.h"

namespace {

using Character::Creator::CharacterCreatorCategoryUI;

// A category tab 200 x 120 with a background and a number of sub-category tabs at x 0.
class CategoryBarTest : public testing_support::WorldTest {
 protected:
  void Build(int subCategories) {
    engine::SceneObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    engine::SceneObject* tab = world().CreateObject("Hair", canvas);
    rect = tab->AddComponent<engine::RectTransform>();
    rect->sizeDelta = {200, 120};
    tab->AddComponent<engine::Image>();
    button = tab->AddComponent<engine::Button>();
    engine::SceneObject* bgObject = world().CreateObject("Background", canvas);
    bg = bgObject->AddComponent<engine::RectTransform>();
    bg->sizeDelta = {200, 103};
    // Starts hidden so that the opening test can tell that the click switched it on.
    bgObject->SetActive(false);
    bar = tab->AddComponent<CharacterCreatorCategoryUI>();
    bar->bgRectTransform = bg;
    for (int i = 0; i < subCategories; ++i) {
      engine::SceneObject* sub = world().CreateObject("Sub", tab);
      // The y of 7 is there to show that a slide moves the sub-tabs along x and leaves y alone.
      sub->AddComponent<engine::RectTransform>()->anchoredPosition = {0, 7};
      subs.push_back(sub);
      bar->subCategoryBg.emplace_back(sub->AddComponent<engine::Image>());
    }
    Step();  // the bar takes its button and places on its first frame
  }
  // The limit of 200 frames makes a slide that hangs fail the test instead of looping forever.
  void Settle() {
    for (int i = 0; i < 200 && bar->slide; ++i) Step();
    ASSERT_FALSE(bar->slide) << "the slide did not end";
  }
  // Sub-category tabs are placed on the canvas by their rectangles.
  engine::Vec2 SubAt(int i) { return subs[static_cast<size_t>(i)]->GetComponent<engine::RectTransform>()->anchoredPosition; }
  float SubX(int i) { return SubAt(i).x; }

  engine::RectTransform* rect = nullptr;
  engine::RectTransform* bg = nullptr;
  engine::Button* button = nullptr;
  CharacterCreatorCategoryUI* bar = nullptr;
  std::vector<engine::SceneObject*> subs;
};

TEST_F(CategoryBarTest, ThreeSubCategoriesOpenToTheirWidthAndCloseBack) {
  Build(3);
  ASSERT_TRUE(button->Click());
  EXPECT_TRUE(bar->isTabOpen);
  EXPECT_TRUE(bg->Owner().ActiveSelf());
  Settle();
  // Sub-tabs end 250 apart, so three of them stand at 250, 500 and 750. With two, the tab opens to
  // 967 - 250 = 717, the upper bound in the next test.
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 967);
  EXPECT_FLOAT_EQ(bg->sizeDelta.x, 967);
  EXPECT_FLOAT_EQ(bg->sizeDelta.y, 120);
  EXPECT_FLOAT_EQ(bg->anchoredPosition.x, -8.5f);
  EXPECT_FLOAT_EQ(SubX(0), 250);
  EXPECT_FLOAT_EQ(SubX(1), 500);
  EXPECT_FLOAT_EQ(SubX(2), 750);
  EXPECT_FLOAT_EQ(SubAt(2).y, 7);
  EXPECT_TRUE(LogHas("Creator: tab Hair opened"));

  button->Click();
  Settle();
  EXPECT_FALSE(bar->isTabOpen);
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 200);
  EXPECT_FLOAT_EQ(bg->sizeDelta.y, 103);
  EXPECT_FLOAT_EQ(bg->anchoredPosition.x, 0);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(SubX(i), 0);
  EXPECT_TRUE(LogHas("Creator: tab Hair closed"));
}

TEST_F(CategoryBarTest, AClickDuringTheSlideTurnsItRoundFromWhereItIs) {
  Build(2);
  button->Click();
  Step(5);
  // Five frames must fall inside the slide, which the two strict bounds confirm before the second
  // click.
  const float halfway = rect->sizeDelta.x;
  EXPECT_GT(halfway, 200);
  EXPECT_LT(halfway, 717);
  button->Click();
  EXPECT_FALSE(bar->isTabOpen);
  Step();
  EXPECT_LT(rect->sizeDelta.x, halfway);  // heading for 200 at once, no jump to the open width
  Settle();
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 200);
  EXPECT_FLOAT_EQ(SubX(1), 0);
}

TEST_F(CategoryBarTest, ATabWithoutSubCategoriesIgnoresClicks) {
  Build(0);
  button->Click();
  EXPECT_FALSE(bar->isTabOpen);
  EXPECT_FALSE(bar->slide);
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 200);
}

}  // namespace
