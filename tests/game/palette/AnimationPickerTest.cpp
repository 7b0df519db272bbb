/*
 * Checks the window in which the player picks an animation for a character: the side it opens on,
 * what a click plays and how it closes. The fixture puts a picker with three entries under a
 * palette, and Init gives each entry a button. Open hands the picker a callback that appends the
 * character's name and the animation's name to a list, from which the tests read what a click
 * played.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PaletteFixture.h"
#include "engine/core/ServiceSlot.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/CharacterPalette.h"
#include "support/HubWorld.h"

namespace palette_test {
namespace {

using Core::Systems::Palette::AnimationInfo;
using Core::Systems::Palette::AnimationSelector;
using Core::Systems::Palette::AnimationSelectorUI;
using Core::Systems::Palette::CharacterPalette;

// A palette holding a picker whose window is a closed child, with a button template and three
// entries: a dance whose clip name holds points, a plain one and one without a clip.
class AnimationPickerTest : public PaletteTest {
 protected:
  void SetUp() override {
    PaletteTest::SetUp();
    // The call also fills in the fixture's camera pointer, which Open later passes to the picker.
    hub = hub_test::MakeHubObject(world(), {}, &camera);
    palette = world().CreateObject("CharacterPalette")->AddComponent<CharacterPalette>();
    picker = world().CreateObject("AnimationSelector", &palette->Owner())->AddComponent<AnimationSelector>();
    engine::SceneObject* window = world().CreateObject("Selector", &picker->Owner());
    picker->selector = window->AddComponent<AnimationSelectorUI>();
    buttonTemplate = world().CreateObject("AnimationButton");
    buttonTemplate->AddComponent<engine::Button>();
    // The template is switched off so that it does not show up as a button of its own.
    buttonTemplate->SetActive(false);
    picker->buttonTemplate = buttonTemplate;
    picker->danceAnimations = {Info("Hip.Hop"), Info("Dancing"), Info("")};
    palette->animationSelector = picker;
    engine::ServiceSlot<CharacterPalette>::Set(palette);
    picker->Init(&palette->transform());
  }
  void TearDown() override {
    // The slot is reached through static calls and does not belong to the fixture. Left set, it
    // could hand this test's palette to the next one.
    engine::ServiceSlot<CharacterPalette>::Clear();
    PaletteTest::TearDown();
  }
  static AnimationInfo Info(const std::string& clip) {
    AnimationInfo info;
    info.clip = clip;
    return info;
  }
  engine::SceneObject* Character(const std::string& name, float x) {
    engine::SceneObject* object = world().CreateObject(name);
    object->transform().SetPosition({x, 0, 0});
    return object;
  }
  // The callback keeps a raw pointer to the character, so the character must live as long as the
  // window can still call back.
  void Open(engine::SceneObject* character) {
    picker->ShowSelectorWindow(character->transform(), camera, hub, [this, character](const std::string& name) {
      played.push_back(character->Name() + ":" + name);
    });
  }
  // An index past the end throws from at. An entry without a button object or without a Button
  // component gives false; otherwise the result is that of the click.
  bool Click(size_t button) {
    AnimationInfo& info = picker->selector->selectedAnimationList.at(button);
    auto* click = info.uiButton.Get() ? info.uiButton->GetComponent<engine::Button>() : nullptr;
    return click && click->Click();
  }

  Core::Systems::InteractiveSystem* hub = nullptr;
  engine::Camera* camera = nullptr;
  CharacterPalette* palette = nullptr;
  AnimationSelector* picker = nullptr;
  engine::SceneObject* buttonTemplate = nullptr;
  std::vector<std::string> played;
};

TEST_F(AnimationPickerTest, StartsClosedWithOneButtonPerDance) {
  EXPECT_FALSE(picker->IsVisible());
  ASSERT_EQ(picker->selector->selectedAnimationList.size(), 3u);
  for (const AnimationInfo& info : picker->selector->selectedAnimationList) EXPECT_NE(info.uiButton.Get(), nullptr);
}

TEST_F(AnimationPickerTest, OpensOnTheSideTowardsTheMiddleOfTheView) {
  // At x = -3 the window opens to the right, at 3 to the left, and a character exactly in the
  // middle counts as left.
  struct Case {
    float x;
    bool right;
  } cases[] = {{-3, true}, {0, false}, {3, false}};
  for (const Case& c : cases) {
    Open(Character("Kid", c.x));
    ASSERT_TRUE(picker->IsVisible()) << c.x;
    EXPECT_EQ(picker->selector->shownToRight, c.right) << c.x;
    EXPECT_NEAR(picker->selector->transform().Position().x, c.x, 1e-5);
    // Each case has to close the window, since the next Open would otherwise just close it and
    // show nothing.
    picker->HideUI();
    EXPECT_FALSE(picker->IsVisible());
  }
}

TEST_F(AnimationPickerTest, ASecondOpeningClosesTheWindowAndTheNextOpensItForTheNewCharacter) {
  engine::SceneObject* first = Character("First", -2);
  engine::SceneObject* second = Character("Second", 2);
  Open(first);
  Open(second);
  EXPECT_FALSE(picker->IsVisible());
  Open(second);
  ASSERT_TRUE(picker->IsVisible());
  // Entry 1 is "Dancing". The "Second" in front of it shows that the callback of the latest
  // opening is used and not the one left from the first.
  ASSERT_TRUE(Click(1));
  EXPECT_EQ(played, (std::vector<std::string>{"Second:Dancing"}));
}

TEST_F(AnimationPickerTest, ChoosingPlaysUnderscoredNamesAndLeavesTheWindowOpen) {
  Open(Character("Kid", 0));
  // The point in "Hip.Hop" becomes an underscore both in the name passed to the callback and in
  // the logged event.
  ASSERT_TRUE(Click(0));
  ASSERT_TRUE(Click(2));  // no clip: nothing
  EXPECT_EQ(played, (std::vector<std::string>{"Kid:Hip_Hop"}));
  EXPECT_TRUE(picker->IsVisible());
  EXPECT_TRUE(LogHas("Animation_selected"));
  EXPECT_TRUE(LogHas("animation_name=\"Hip_Hop\""));
}

TEST_F(AnimationPickerTest, BackKeyClosesAVisiblePickerAndOnlyThen) {
  Open(Character("Kid", 0));
  // The result tells whether the key was used: true when it closed the picker, false when no
  // picker was open.
  EXPECT_TRUE(palette->OnBackButton());
  EXPECT_FALSE(picker->IsVisible());
  EXPECT_FALSE(palette->OnBackButton());
}

}  // namespace
}  // namespace palette_test
