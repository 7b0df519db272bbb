#include <string>

#include "engine/log/Log.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/palette/creators/CharacterAssetManager.h"
#include "game/palette/creators/CharacterCreator.h"
#include "game/palette/creators/CharacterCreatorCategoryUI.h"
#include "CreatorFixture.h"

namespace creator_test {
namespace {

using namespace Character::Creator;
using Common::Scripts::CharacterCreator::CharacterAssetManager;

// The creator panel on a canvas with two category tabs: "MaleShirt" spreads out the sub-category
// "MaleTShirt", "MaleHair" spreads out "FemaleHair". Each tab has a main background image.
class CreatorPanelTest : public CreatorTest {
 protected:
  void SetUp() override {
    CreatorTest::SetUp();
    panel->AddComponent<engine::Canvas>();
    creator = panel->AddComponent<CharacterCreator>();
    catalogue = loader->LoadAssetFromPath<CharacterAssetManager>("Creators/HumanCatalogue");
    creator->characterAssetManager = catalogue;
    shirtTab = Tab("MaleShirt", "MaleTShirt");
    hairTab = Tab("MaleHair", "FemaleHair");
    Step();
  }

  CharacterCreatorCategoryUI* Tab(const std::string& name, const std::string& subName) {
    engine::SceneObject* tab = CategoryButton(name, panel);
    auto* bar = tab->AddComponent<CharacterCreatorCategoryUI>();
    engine::SceneObject* background = world().CreateObject(name + "Background", panel);
    background->AddComponent<engine::RectTransform>();
    bar->mainBG = background->AddComponent<engine::Image>();
    bar->subCategoryBg.emplace_back(CategoryButton(subName, tab)->GetComponent<engine::Image>());
    return bar;
  }
  // A category button: its own background image and an icon child.
  engine::SceneObject* CategoryButton(const std::string& name, engine::SceneObject* parent) {
    engine::SceneObject* button = world().CreateObject(name, parent);
    button->AddComponent<engine::RectTransform>();
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    world().CreateObject("Icon", button)->AddComponent<engine::Image>();
    return button;
  }
  void Settle(CharacterCreatorCategoryUI* bar) {
    for (int i = 0; i < 300 && bar->slide; ++i) Step();
    ASSERT_FALSE(bar->slide) << "the slide did not end";
  }
  static engine::Sprite* Background(engine::SceneObject* button) {
    return button->GetComponent<engine::Image>()->sprite.Get();
  }

  CharacterCreator* creator = nullptr;
  CharacterAssetManager* catalogue = nullptr;
  CharacterCreatorCategoryUI* shirtTab = nullptr;
  CharacterCreatorCategoryUI* hairTab = nullptr;
};

TEST_F(CreatorPanelTest, ChoosingACategoryMarksItAndItsTabAndClosesTheOtherOpenTab) {
  engine::SceneObject* shirt = &shirtTab->Owner();
  engine::SceneObject* tShirt = shirt->FindChild("MaleTShirt");
  engine::SceneObject* hair = &hairTab->Owner();
  ASSERT_NE(tShirt, nullptr);

  // The shirt tab is opened and its sub-category chosen: both the sub-category and the tab are marked.
  shirtTab->TaskOnClick();
  Settle(shirtTab);
  creator->ToggleSelectedItemUI(tShirt);
  EXPECT_EQ(Background(tShirt), catalogue->selectedSubCategory.Get());
  EXPECT_EQ(shirtTab->mainBG->sprite.Get(), catalogue->selectedCategory.Get());
  EXPECT_TRUE(shirtTab->isTabOpen) << "a choice inside the open tab keeps it open";

  // A category of the other tab: the shirt tab closes and both marks move over.
  creator->ToggleSelectedItemUI(hair);
  EXPECT_FALSE(shirtTab->isTabOpen);
  Settle(shirtTab);
  EXPECT_FLOAT_EQ(tShirt->GetComponent<engine::RectTransform>()->anchoredPosition.x, 0)
      << "the closed tab gathers its sub-categories";
  EXPECT_EQ(Background(tShirt), catalogue->unselectedSubCategory.Get());
  EXPECT_EQ(shirtTab->mainBG->sprite.Get(), catalogue->unselectedCategory.Get());
  EXPECT_EQ(hairTab->mainBG->sprite.Get(), catalogue->selectedCategory.Get());
  EXPECT_EQ(creator->lastSelectedCategoryObject.Get(), hair);

  // Another category of the same tab keeps the tab marked; each change of mark is logged once.
  creator->ToggleSelectedItemUI(hair->FindChild("FemaleHair"));
  EXPECT_EQ(hairTab->mainBG->sprite.Get(), catalogue->selectedCategory.Get());
  const engine::Log& log = world().GetLog();
  EXPECT_EQ(log.Count("Creator: tab MaleShirt marked"), 1);
  EXPECT_EQ(log.Count("Creator: tab MaleShirt unmarked"), 1);
  EXPECT_EQ(log.Count("Creator: tab MaleHair marked"), 1);
  EXPECT_EQ(log.Count("Creator: tab MaleHair unmarked"), 0);
}

TEST_F(CreatorPanelTest, TheSameCategoryAgainOrATabClosedAlreadyIsLeftAsItIs) {
  engine::SceneObject* shirt = &shirtTab->Owner();
  engine::SceneObject* hair = &hairTab->Owner();
  creator->ToggleSelectedItemUI(shirt);
  hairTab->TaskOnClick();  // the player opens the hair tab while the shirt category is chosen
  creator->ToggleSelectedItemUI(shirt);
  EXPECT_TRUE(hairTab->isTabOpen) << "choosing the chosen category again changes nothing";
  EXPECT_EQ(shirtTab->mainBG->sprite.Get(), catalogue->selectedCategory.Get());

  // The shirt tab was never opened: moving to the hair tab does not open it by closing it.
  creator->ToggleSelectedItemUI(hair->FindChild("FemaleHair"));
  EXPECT_FALSE(shirtTab->isTabOpen);
  EXPECT_FALSE(shirtTab->slide);
  EXPECT_TRUE(hairTab->isTabOpen);
  EXPECT_EQ(hairTab->mainBG->sprite.Get(), catalogue->selectedCategory.Get());
  EXPECT_EQ(shirtTab->mainBG->sprite.Get(), catalogue->unselectedCategory.Get());
}

}  // namespace
}  // namespace creator_test
