/*
 * Checks how the screen registry switches, closes and looks up screens. Recording screens write
 * the calls they receive into one vector owned by the fixture, so the order of calls across
 * several screens can be compared as a single list. SetUp only creates the registry; the tests
 * call Init themselves before they use its static functions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/progression/ScreenManager.h"
#include "support/TestWorld.h"

namespace {

// Records the calls the registry makes, into a log shared by the screens of a test.
class RecordingScreen : public UIScreen {
 public:
  std::vector<std::string>* calls = nullptr;
  void Init() override {}
  void UIUpdate() override { calls->push_back(Name() + ".UIUpdate"); }
  void OnEnter(UIScreen* previous) override {
    calls->push_back(Name() + ".OnEnter(" + (previous ? previous->Name() : "none") + ")");
  }
  void OnExit(UIScreen* next) override {
    calls->push_back(Name() + ".OnExit(" + (next ? next->Name() : "none") + ")");
    // Without the base call B would stay in the world and the lookup by name in the first test
    // would still find it.
    UIScreen::OnExit(next);
  }
};

class ScreenManagerTest : public testing_support::WorldTest {
 protected:
  RecordingScreen* Screen(const char* name) {
    auto* s = world().CreateObject(name)->AddComponent<RecordingScreen>();
    // Must be set before the screen is opened, because the recording methods use the pointer
    // without a null check.
    s->calls = &calls;
    return s;
  }
  void SetUp() override {
    WorldTest::SetUp();
    registry = world().CreateObject("Registry")->AddComponent<ScreenManager>();
  }
  ScreenManager* registry = nullptr;
  std::vector<std::string> calls;
};

TEST_F(ScreenManagerTest, SetScreenExitsTheOldBeforeEnteringTheNew) {
  registry->Init(nullptr);
  RecordingScreen* a = Screen("A");
  RecordingScreen* b = Screen("B");
  ScreenManager::SetScreen(b);
  ScreenManager::SetScreen(b);  // already current: nothing
  ScreenManager::SetScreen(a);
  registry->UIUpdate();
  // Gives B's removal a frame before the lookup by name. The expected log holds one A.UIUpdate,
  // the one called by hand above.
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"B.OnEnter(none)", "B.OnExit(A)", "A.OnEnter(B)", "A.UIUpdate"}));
  EXPECT_EQ(world().FindByName("B"), nullptr);  // the default exit destroys the screen
  EXPECT_EQ(ScreenManager::CurrentScreen(), a);
}

TEST_F(ScreenManagerTest, BackClosesTheOpenScreenAndIsFalseWithoutOne) {
  registry->Init(nullptr);
  EXPECT_FALSE(ScreenManager::OnBack());
  ScreenManager::SetScreen(Screen("A"));
  EXPECT_TRUE(ScreenManager::OnBack());
  EXPECT_EQ(ScreenManager::CurrentScreen(), nullptr);
}

TEST_F(ScreenManagerTest, TheFirstRegistryStaysInUseAndUnknownNamesGiveNone) {
  auto* second = world().CreateObject("Second")->AddComponent<ScreenManager>();
  registry->Init(nullptr);
  second->Init(nullptr);
  EXPECT_EQ(ScreenManager::instance(), registry);
  // The two lookups fail at different points: "Missing" has no entry at all, while "GameUpdate"
  // has an entry whose guid leads to no template.
  registry->screens.push_back({"GameUpdate", "no-such-guid"});
  EXPECT_EQ(ScreenManager::LoadScreen("Missing"), nullptr);
  EXPECT_EQ(ScreenManager::LoadScreen("GameUpdate"), nullptr);  // no resolver, no template
}

}  // namespace
