#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ShippedPack.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/creators/CharacterAssetManager.h"
#include "game/palette/creators/CharacterCreator.h"

namespace {

using Character::Creator::CharacterCreator;
using Common::Scripts::CharacterCreator::CharacterAssetManager;
using Core::Entities::Character_2::CharacterBehaviour;

// The shipped creator scene reached as a player reaches it, with the fresh character of a first
// visit standing in the chamber. Buttons are pressed through the runner's clicks, so a button is
// only hit where the panel's layout puts it.
class CreatorFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world = shipped_pack::Start();
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
    Run("expect scene HomeScreen01\ntap object Tile_CharacterCreator\nexpect scene TwoLeggedCC\n"
        "expect log \"a fresh one stands in the chamber\"\n");
    creator = CharacterCreator::Instance.Get();
    ASSERT_NE(creator, nullptr);
    SettleSlide();
    ASSERT_NE(creator->character.Get(), nullptr);
    catalogue = creator->Catalogue();
    ASSERT_NE(catalogue, nullptr);
  }

  void Run(const std::string& script) {
    auto error = shipped_pack::Play(*world, script);
    ASSERT_FALSE(error) << error->message;
  }
  bool IsRunning(engine::RoutineHandle handle) const { return handle && world->Routines().IsRunning(handle); }
  void SettleSlide() {
    for (int i = 0; i < 600 && IsRunning(creator->settingNewCharacter); ++i) world->StepFrames(1);
    ASSERT_FALSE(IsRunning(creator->settingNewCharacter)) << "the slide-in did not end";
  }
  // The option buttons the row shows now.
  std::vector<std::string> Options() {
    world->StepFrames(1);  // the previous page's buttons go at the end of a frame
    std::vector<std::string> names;
    for (const auto& child : creator->itemContent->Children())
      if (child) names.push_back(child->Name());
    return names;
  }
  // The shirts' page, through the tab that gathers the tops.
  void OpenShirts() {
    Run("click CreatorPanel/CategoryBar/Tops\nexpect log \"Creator: tab Tops opened\"\n"
        "click CreatorPanel/CategoryBar/Tops/MaleShirt\n");
  }
  bool NextShown() const { return creator->forwardButton->ActiveSelf(); }
  bool PreviousShown() const { return creator->backwardButton->ActiveSelf(); }
  // A second character, outside the chamber.
  CharacterBehaviour* Visitor() {
    auto* kid = AssetLoader::Instance()->LoadAssetByGUID<CharacterBehaviour>("demo-kid");
    EXPECT_NE(kid, nullptr);
    if (!kid) return nullptr;
    engine::SceneObject* copy = world->Instantiate(kid->Owner(), &creator->iSystem->Owner());
    auto* visitor = copy->GetComponent<CharacterBehaviour>();
    visitor->SetISystem(creator->iSystem.Get());
    world->StepFrames(1);
    return visitor;
  }

  std::unique_ptr<engine::World> world;
  CharacterCreator* creator = nullptr;
  CharacterAssetManager* catalogue = nullptr;
};

// A category with fewer options than a page: the next-page button shows on the first page anyway,
// leads to an empty page with only the previous-page button, and that one leads back.
TEST_F(CreatorFlowTest, PageButtonsOfAShortCategory) {
  OpenShirts();
  const std::vector<std::string> first = Options();
  ASSERT_EQ(first.size(), catalogue->maleShirtAssets.size());
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(PreviousShown());

  Run("click CreatorPanel/NextPage\n");
  EXPECT_TRUE(Options().empty());
  EXPECT_FALSE(NextShown());
  EXPECT_TRUE(PreviousShown());
  EXPECT_EQ(catalogue->startIndex, static_cast<int>(first.size())) << "a page past the end clamps to the list";

  Run("click CreatorPanel/PreviousPage\n");
  EXPECT_EQ(Options(), first);
  EXPECT_EQ(catalogue->startIndex, 0);
  EXPECT_TRUE(NextShown());
  EXPECT_FALSE(PreviousShown());
}

// Twenty shirts: pages of 9, 9 and 2; the last page hides the next-page button, and an option of a
// later page is pressed where the row lays it out.
TEST_F(CreatorFlowTest, PageButtonsOfALongCategoryAndAnOptionOfALaterPage) {
  std::vector<Character::Creator::ShirtAsset>& shirts = catalogue->maleShirtAssets;
  ASSERT_FALSE(shirts.empty());
  const Character::Creator::ShirtAsset model = shirts.front();
  for (int n = static_cast<int>(shirts.size()); n < 20; ++n) {
    shirts.push_back(model);
    shirts.back().identifier = fmt::format("extra_shirt_{}", n);
  }
  catalogue->Init();
  OpenShirts();
  struct Page {
    const char* press;
    size_t options;
    bool next, previous;
  };
  const Page pages[] = {
      {nullptr, 9, true, false},
      {"NextPage", 9, true, true},
      {"NextPage", 2, false, true},
      {"PreviousPage", 9, true, true},
      {"PreviousPage", 9, true, false},
  };
  for (const Page& page : pages) {
    if (page.press) Run(fmt::format("click CreatorPanel/{}\n", page.press));
    SCOPED_TRACE(page.press ? page.press : "first page");
    EXPECT_EQ(Options().size(), page.options);
    EXPECT_EQ(NextShown(), page.next);
    EXPECT_EQ(PreviousShown(), page.previous);
  }
  Run("click CreatorPanel/NextPage\nclick CreatorPanel/NextPage\n");
  ASSERT_EQ(Options(), (std::vector<std::string>{"extra_shirt_18", "extra_shirt_19"}));
  Run("click CreatorPanel/ItemContent/extra_shirt_19\nexpect log \"Creator: extra_shirt_19 chosen\"\n");
}

// While a character slides into the chamber another is refused and stays where it stands; once
// the slide ends it is taken.
TEST_F(CreatorFlowTest, AnotherCharacterIsRefusedWhileOneSlidesIn) {
  CharacterBehaviour* first = Visitor();
  CharacterBehaviour* second = Visitor();
  ASSERT_TRUE(first && second);
  ASSERT_TRUE(creator->SetCharacter(first, true, false));
  ASSERT_TRUE(IsRunning(creator->settingNewCharacter));
  engine::SceneObject* before = second->Owner().Parent();
  EXPECT_FALSE(creator->SetCharacter(second, true, false));
  EXPECT_EQ(creator->character.Get(), first);
  EXPECT_EQ(second->Owner().Parent(), before) << "the refused character is not moved";
  EXPECT_EQ(catalogue->character.Get(), first);
  SettleSlide();
  EXPECT_EQ(first->transform().LocalPosition(), creator->characterStandPoint);
  EXPECT_TRUE(creator->SetCharacter(second, false, false));
  EXPECT_EQ(creator->character.Get(), second);
}

// The green button starts one save sequence however often it is pressed, none while a character
// slides in, blocks input while it runs and releases it at its end.
TEST_F(CreatorFlowTest, TheGreenButtonRunsOneSaveSequenceAtATime) {
  CharacterBehaviour* visitor = Visitor();
  ASSERT_TRUE(creator->SetCharacter(visitor, true, false));
  creator->GreenButtonClicked();
  EXPECT_FALSE(IsRunning(creator->greenButtonRoutine)) << "no save while a character slides in";
  SettleSlide();

  world->GetLog().Clear();
  creator->GreenButtonClicked();
  ASSERT_TRUE(IsRunning(creator->greenButtonRoutine));
  const engine::RoutineHandle started = creator->greenButtonRoutine;
  creator->GreenButtonClicked();
  EXPECT_EQ(creator->greenButtonRoutine, started);
  GameManager_2* shell = GameManager_2::Instance();
  ASSERT_TRUE(shell && shell->inputBlocker);
  EXPECT_TRUE(shell->inputBlocker->ActiveSelf());
  Run("wait 6s\n");
  EXPECT_FALSE(IsRunning(creator->greenButtonRoutine));
  EXPECT_FALSE(shell->inputBlocker->ActiveSelf());
  EXPECT_EQ(world->GetLog().Count("Changing Character"), 1);
  Run("click CreatorPanel/GreenButton\nclick CreatorPanel/GreenButton\nwait 6s\n");
  EXPECT_EQ(world->GetLog().Count("Changing Character"), 2);
}

// Reset puts a fresh character under the same name in the chamber; with nobody there it does nothing.
TEST_F(CreatorFlowTest, ResetGivesAFreshCharacterUnderTheSameNameAndNothingWithoutOne) {
  engine::Ref<CharacterBehaviour> old = creator->character;
  const std::string guid = old->customizedGuid;
  ASSERT_FALSE(guid.empty());
  Run("click CreatorPanel/ResetButton\nwait 1s\n");
  EXPECT_FALSE(old) << "the old character is gone";
  ASSERT_NE(creator->character.Get(), nullptr);
  EXPECT_EQ(creator->character->customizedGuid, guid);
  EXPECT_EQ(catalogue->character.Get(), creator->character.Get());
  EXPECT_TRUE(world->GetLog().Contains(fmt::format("Creator: {} reset", guid)));

  creator->character.Reset();
  world->GetLog().Clear();
  creator->Reset();
  Run("wait 1s\n");
  EXPECT_EQ(creator->character.Get(), nullptr);
  EXPECT_FALSE(world->GetLog().Contains("reset"));
}

}  // namespace
