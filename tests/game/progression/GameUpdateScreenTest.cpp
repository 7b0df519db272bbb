#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "game/core/storage/StorageManager.h"
#include "game/progression/GameUpdateScreen.h"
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

}  // namespace
