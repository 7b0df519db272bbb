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

}  // namespace
