/*
 * Checks which names count as custom asset files. One test puts a table of names through the name
 * check alone, the other sends a bad name through a character lookup and a delete and expects both
 * to refuse it.
 */
#include <gtest/gtest.h>

#include <string>

#include "PaletteFixture.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/CustomAssetManager.h"
#include "game/palette/CharacterDatabase.h"

namespace palette_test {
namespace {

using Core::Systems::Palette::CharacterDatabase;

// Custom characters' and clothes' names come from save files: only files under the two folders of
// the writable store are ever read, written or deleted.
class CustomCharacterFileTest : public PaletteTest {};

// The right prefix is not enough. Something must follow the folder, no part may be empty, "." or
// "..", and backslashes, drive letters and a leading slash are refused.
// "Storage/CharacterBehaviour/a" fails because the folder has to come first.
TEST_F(CustomCharacterFileTest, OnlyRelativeNamesUnderTheTwoFoldersAreCustomFiles) {
  struct Case {
    const char* name;
    bool taken;
  } cases[] = {
      {"CharacterBehaviour/3f2a", true},
      {"CharacterBehaviour/InSceneCreator/TwoLegged/Ann", true},
      {"BodyWear/6f1c2a3b-0d4e-4f5a-9b6c-7d8e9f0a1b2c", true},
      {"", false},
      {"CharacterBehaviour/", false},
      {"CharacterBehaviour", false},
      {"CharacterBehaviour/../SystemTabs.json", false},
      {"CharacterBehaviour/a/../../x", false},
      {"CharacterBehaviour/./a", false},
      {"CharacterBehaviour//a", false},
      {"BodyWear/a/", false},
      {"/CharacterBehaviour/a", false},
      {"/etc/passwd", false},
      {"C:/CharacterBehaviour/a", false},
      {"CharacterBehaviour\\..\\x", false},
      {"SystemTabs.json", false},
      {"Storage/CharacterBehaviour/a", false},
  };
  for (const Case& c : cases) EXPECT_EQ(CustomAssetManager::IsCustomizedName(c.name), c.taken) << c.name;
}

TEST_F(CustomCharacterFileTest, ARecordPointingElsewhereIsLoggedAndNotFound) {
  engine::SceneObject* object = world().CreateObject("SceneBuilder");
  object->AddComponent<AssetLoader>()->Init();
  auto* custom = object->AddComponent<CustomAssetManager>();
  Step();
  // The file exists and parses, so the lookup below fails because of the name and not for want of
  // something to read.
  Put("CharacterPalette.json", R"({"PrefabGuid": "demo-kid"})");
  CharacterDatabase database(nullptr);
  EXPECT_EQ(database.GetCharacterByGuid("CharacterBehaviour/../CharacterPalette.json"), nullptr);
  EXPECT_TRUE(LogHas("\"CharacterBehaviour/../CharacterPalette.json\" is no file under"));
  EXPECT_TRUE(LogHas("CharacterBehaviour/../CharacterPalette.json Not found"));
  // The delete must refuse as well, and the file is looked for afterwards to show that it was not
  // touched.
  EXPECT_FALSE(custom->DestroyCustomizable("../CharacterPalette.json"));
  EXPECT_TRUE(Exists("CharacterPalette.json"));
}

}  // namespace
}  // namespace palette_test
