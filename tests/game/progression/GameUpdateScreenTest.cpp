#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "game/core/storage/StorageManager.h"
#include "game/progression/GameUpdateScreen.h"
#include "game/services/config/PlayerInfo.h"
#include "support/TestWorld.h"

namespace {

class GameUpdateScreenTest : public testing_support::WorldTest {};

// The localization fix erases the store's top-level files once; what the player saves after it
// stays, also when the run ends without the usual save of the preferences.
TEST_F(GameUpdateScreenTest, TheLocalizationEraseHappensOnceAndIsRememberedAtOnce) {
  ASSERT_TRUE(StorageManager::Write("Before.json", "{}"));
  GameUpdateScreen::ResetDataForLocalization();
  EXPECT_FALSE(StorageManager::IsFileExist("Before.json"));
  EXPECT_EQ(world().Prefs().GetInt("isLocalizationIssueFixed", 0), 1);

  ASSERT_TRUE(StorageManager::Write("After.json", "{}"));
  engine::Preferences reread(world().Files(), world().GetLog());
  EXPECT_EQ(reread.GetInt("isLocalizationIssueFixed", 0), 1) << "the flag is on disk already";
  GameUpdateScreen::ResetDataForLocalization();
  EXPECT_TRUE(StorageManager::IsFileExist("After.json"));
}

// Once the erase has run, losing its preference (a damaged preferences file starts empty) erases
// nothing: the store's marker remembers it, also after the reset screen erased the top-level
// files, and an install that remembered it only in its preferences gets the marker on its next start.
TEST_F(GameUpdateScreenTest, LosingThePreferencesNeverErasesTheRoomsAgain) {
  auto loseThePreferences = [&] { world().Prefs().DeleteAll(); };
  GameUpdateScreen::ResetDataForLocalization();
  ASSERT_TRUE(StorageManager::Write("Room.json", "{\"items\":[]}"));
  loseThePreferences();
  GameUpdateScreen::ResetDataForLocalization();
  EXPECT_TRUE(StorageManager::IsFileExist("Room.json"));
  EXPECT_TRUE(LogHas("The localization erase ran before"));
  EXPECT_EQ(world().Prefs().GetInt("isLocalizationIssueFixed", 0), 1) << "the preference is restored";

  StorageManager::EraseEverything();  // what the reset screen does
  ASSERT_TRUE(StorageManager::Write("Room.json", "{\"items\":[]}"));
  loseThePreferences();
  GameUpdateScreen::ResetDataForLocalization();
  EXPECT_TRUE(StorageManager::IsFileExist("Room.json"));

  ASSERT_TRUE(StorageManager::Delete(GameUpdateScreen::LOCALIZATION_MARKER));  // an install from before the marker
  GameUpdateScreen::ResetDataForLocalization();
  EXPECT_TRUE(StorageManager::IsFileExist("Room.json"));
  loseThePreferences();
  GameUpdateScreen::ResetDataForLocalization();
  EXPECT_TRUE(StorageManager::IsFileExist("Room.json"));
}

// A preferences file cut off before the erase's key is recovered as far as it reads; the rooms stay.
TEST_F(GameUpdateScreenTest, ARunAfterADamagedPreferencesFileKeepsTheRooms) {
  GameUpdateScreen::ResetDataForLocalization();
  ASSERT_TRUE(StorageManager::Write("Room.json", "{\"items\":[]}"));
  world().Prefs().SetInt("COUNT", 7);
  ASSERT_TRUE(world().Prefs().Save());
  const auto file = world().Files().DataRoot() / "preferences.json";
  std::string text = *world().Files().ReadAllText(file);
  text.resize(text.find("\"isLocalizationIssueFixed\"") + 10);
  ASSERT_TRUE(world().Files().WriteAllText(file, text));

  engine::Preferences reread(world().Files(), world().GetLog());
  EXPECT_EQ(reread.GetInt("COUNT", 0), 7);
  EXPECT_FALSE(reread.HasKey("isLocalizationIssueFixed"));
  world().Prefs().DeleteAll();  // the world starts with what was recovered
  world().Prefs().SetInt("COUNT", reread.GetInt("COUNT", 0));
  GameUpdateScreen::ResetDataForLocalization();
  EXPECT_TRUE(StorageManager::IsFileExist("Room.json"));
}

// Each launch writes its versions: the first launch after an update differs from the one before
// (the reset is offered), the next launch of the same version does not.
TEST_F(GameUpdateScreenTest, TheLaunchVersionsDifferOnlyOnTheFirstLaunchAfterAnUpdate) {
  world().Prefs().SetString("currentLaunchVersion", "0.9.0");
  PlayerInfo updated(world());
  EXPECT_EQ(updated.lastLaunchVersion, "0.9.0");
  EXPECT_EQ(updated.currentLaunchVersion, "1.0.0");
  EXPECT_EQ(world().Prefs().GetString("lastLaunchVersion", ""), "0.9.0");
  EXPECT_EQ(world().Prefs().GetString("currentLaunchVersion", ""), "1.0.0");
  EXPECT_TRUE(GameUpdateScreen::IsReadyToReset());
  PlayerInfo next(world());
  EXPECT_EQ(next.lastLaunchVersion, "1.0.0");
  EXPECT_FALSE(GameUpdateScreen::IsReadyToReset());
}

// After an update the reset is offered when the last erase is more than 60 days old, missing or
// unreadable; never with the same version.
TEST_F(GameUpdateScreenTest, TheResetIsOfferedAfterAnUpdateWhenTheLastEraseIsOld) {
  const int64_t now = world().LocalClock().UnixSeconds();
  struct Case {
    const char* name;
    const char* last;
    std::optional<std::string> erased;
    bool offered;
  };
  const Case cases[] = {
      {"same version", "1.0.0", std::nullopt, false},
      {"never erased", "0.9.0", std::nullopt, true},
      {"59 days ago", "0.9.0", std::to_string(now - 59 * 86400), false},
      {"61 days ago", "0.9.0", std::to_string(now - 61 * 86400), true},
      {"same version, 61 days ago", "1.0.0", std::to_string(now - 61 * 86400), false},
      {"unreadable", "0.9.0", std::string("soon"), true},
  };
  for (const Case& c : cases) {
    world().Prefs().SetString("lastLaunchVersion", c.last);
    world().Prefs().SetString("currentLaunchVersion", "1.0.0");
    if (c.erased)
      world().Prefs().SetString(GameUpdateScreen::LAST_ERASED_TIME, *c.erased);
    else
      world().Prefs().DeleteKey(GameUpdateScreen::LAST_ERASED_TIME);
    EXPECT_EQ(GameUpdateScreen::IsReadyToReset(), c.offered) << c.name;
  }
}

// "Yes" erases the saved rooms, remembers when, and so offers no reset again for 60 days.
TEST_F(GameUpdateScreenTest, YesErasesTheRoomsAndRemembersWhen) {
  ASSERT_TRUE(StorageManager::Write("Room.json", "{\"items\":[]}"));
  world().Prefs().SetString("lastLaunchVersion", "0.9.0");
  world().Prefs().SetString("currentLaunchVersion", "1.0.0");
  ASSERT_TRUE(GameUpdateScreen::IsReadyToReset());
  auto* screen = world().CreateObject("GameUpdate")->AddComponent<GameUpdateScreen>();
  screen->popup = world().CreateObject("Popup", &screen->Owner());
  EXPECT_TRUE(screen->OnMessage("ResetGame", {}));
  EXPECT_FALSE(screen->popup->ActiveSelf());
  EXPECT_FALSE(StorageManager::IsFileExist("Room.json"));
  EXPECT_EQ(world().Prefs().GetString(GameUpdateScreen::LAST_ERASED_TIME, ""),
            std::to_string(world().LocalClock().UnixSeconds()));
  EXPECT_FALSE(GameUpdateScreen::IsReadyToReset());
}

}  // namespace
