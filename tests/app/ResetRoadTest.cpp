#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "ShippedPack.h"
#include "app/lib/SceneLookup.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "game/core/storage/StorageManager.h"
#include "game/progression/GameUpdateScreen.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kRoom = "ResetRoadRoom.json";

class ResetRoadTest : public shipped_pack::RoadTest {
 protected:
  ResetRoadTest() : RoadTest("tovik-reset") {}
  void SetUp() override {
    RoadTest::SetUp();
    ASSERT_TRUE(Play("expect scene HomeScreen01\n"));
    ASSERT_TRUE(StorageManager::Write(kRoom, R"({"items": []})"));
  }
  void Start() { Restart(); }
  bool Play(const std::string& text) {
    auto failed = shipped_pack::Play(*world, text);
    EXPECT_FALSE(failed) << (failed ? failed->message : "");
    return !failed;
  }
  // The next start comes after an update; the last erase, if any, was that many days before now.
  void RestartAfterAnUpdate(std::optional<int> daysSinceErase) {
    engine::Preferences& prefs = world->Prefs();
    prefs.SetString("currentLaunchVersion", "0.0.1-before");
    if (daysSinceErase)
      prefs.SetString(GameUpdateScreen::LAST_ERASED_TIME,
                      std::to_string(world->LocalClock().UnixSeconds() - int64_t{*daysSinceErase} * 86400));
    ASSERT_TRUE(prefs.Save());
    Start();
    ASSERT_TRUE(Play("expect scene HomeScreen01\nwait 2s\n"));
  }
  bool Offered() { return !runner::FindNamed(*world, "GameUpdateScreen").empty(); }
  bool RoomKept() { return fs::exists(data / "Storage" / kRoom); }
};

// After an update the start offers the reset unless the last erase is 60 days old or younger.
TEST_F(ResetRoadTest, AnUpdateOffersTheResetAtStartOnlyLongAfterTheLastErase) {
  struct Case {
    std::optional<int> daysSinceErase;
    bool offered;
  };
  for (const Case& c : {Case{59, false}, Case{61, true}, Case{std::nullopt, true}}) {
    SCOPED_TRACE(c.daysSinceErase ? std::to_string(*c.daysSinceErase) + " days" : "never erased");
    RestartAfterAnUpdate(c.daysSinceErase);
    EXPECT_EQ(Offered(), c.offered);
  }
}

// The same version starting again offers nothing, however long ago the last erase was.
TEST_F(ResetRoadTest, TheSameVersionStartingAgainOffersNothing) {
  world->Prefs().SetString(GameUpdateScreen::LAST_ERASED_TIME, "0");
  ASSERT_TRUE(world->Prefs().Save());
  Start();
  ASSERT_TRUE(Play("expect scene HomeScreen01\nwait 2s\n"));
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(RoomKept());
}

// No keeps the saved rooms; yes erases them, and the start after that offers nothing more.
TEST_F(ResetRoadTest, NoKeepsTheRoomsYesErasesThemAndTheNextStartOffersNothing) {
  RestartAfterAnUpdate(std::nullopt);
  ASSERT_TRUE(Offered());
  ASSERT_TRUE(Play("click GameManager/Canvas/GameUpdateScreen/Popup/NoBtn\nwait 1s\n"));
  EXPECT_TRUE(RoomKept());

  RestartAfterAnUpdate(std::nullopt);
  ASSERT_TRUE(Offered());
  ASSERT_TRUE(Play("click GameManager/Canvas/GameUpdateScreen/Popup/YesBtn\nexpect object ResetAnim\nwait 9s\n"));
  EXPECT_FALSE(RoomKept());
  EXPECT_FALSE(Offered());
  EXPECT_TRUE(world->Prefs().HasKey(GameUpdateScreen::LAST_ERASED_TIME));

  Start();
  ASSERT_TRUE(Play("expect scene HomeScreen01\nwait 2s\n"));
  EXPECT_FALSE(Offered());
}

}  // namespace
