#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"

namespace {

// The custom characters the creator saved, one file each.
std::vector<std::filesystem::path> CustomCharacterFiles(engine::World& world) {
  const std::filesystem::path folder =
      world.Files().DataRoot() / "Storage" / "CharacterBehaviour" / "InSceneCreator" / "TwoLegged";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  return files;
}

// Every animation the creator plays after a choice or a save is one of the rig's states.
void ExpectEveryCreatorAnimationPlayed(engine::World& world) {
  for (const char* state : {"Save Mode Animation", "Looking Shirt", "Looking Hair", "Excited Animation",
                            "Looking Pant", "Looking Shoes", "Looking Beard"})
    EXPECT_EQ(world.GetLog().Count(fmt::format("no state '{}'", state)), 0) << state;
}

// The creator road on the shipped pack: the character dressed and saved in the creator is one file
// of the custom-characters folder, named in the palette's record with what it wore; the reset at
// the end leaves a fresh character in that same file.
TEST(CreatorRoadTest, TheShippedRoadSavesOneCustomCharacterAndResetsItInPlace) {
  std::unique_ptr<engine::World> world = shipped_pack::Start();
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  const std::string script =
      shipped_pack::Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "creator-dress-save.play");
  auto error = shipped_pack::Play(*world, script);
  ASSERT_FALSE(error) << error->message;

  const std::filesystem::path store = world->Files().DataRoot() / "Storage";
  std::vector<std::filesystem::path> files = CustomCharacterFiles(*world);
  ASSERT_EQ(files.size(), 1u);
  const std::string guid = "CharacterBehaviour/InSceneCreator/TwoLegged/" + files[0].filename().string();

  nlohmann::json fresh = nlohmann::json::parse(shipped_pack::Text(files[0]), nullptr, false);
  ASSERT_TRUE(fresh.is_object());
  EXPECT_EQ(fresh["PrefabGuid"], "creators-human-base");
  EXPECT_NE(fresh["wearables"]["headWear"]["guid"], "demo-hat");

  nlohmann::json palette = nlohmann::json::parse(shipped_pack::Text(store / "CharacterPalette.json"), nullptr, false);
  ASSERT_TRUE(palette.contains(guid)) << palette.dump();
  EXPECT_EQ(palette[guid]["wearables"]["headWear"]["guid"], "demo-hat");
  ExpectEveryCreatorAnimationPlayed(*world);
}

// The creator machine's road: the character dressed in the creator goes to the room and back
// through both the machine's tap and its pad. Each way out keeps what was made: the glasses and
// hair chosen before the first way back to the room survive leaving from the room, the crown chosen
// before the second, and the nose chosen last is saved by going back in the open creator. It is
// all one character in one file.
TEST(CreatorRoadTest, TheMachineRoadKeepsEveryChoiceInOneCustomCharacter) {
  std::unique_ptr<engine::World> world = shipped_pack::Start();
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  const std::string script =
      shipped_pack::Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "creator-machine.play");
  auto error = shipped_pack::Play(*world, script);
  ASSERT_FALSE(error) << error->message;

  const engine::Log& log = world->GetLog();
  EXPECT_EQ(log.Count("CreatorSwitch: back in the scene with Tovik on the pad"), 3);
  EXPECT_EQ(log.Count("CreatorSwitch: the creator is open with Tovik"), 2) << "the tap and the pad";
  EXPECT_EQ(log.Count("is covered by"), 0);

  std::vector<std::filesystem::path> files = CustomCharacterFiles(*world);
  ASSERT_EQ(files.size(), 1u);
  nlohmann::json saved = nlohmann::json::parse(shipped_pack::Text(files[0]), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["PrefabGuid"], "creators-human-base");
  EXPECT_EQ(saved["wearables"]["eyeWear"]["guid"], "demo-glasses");
  EXPECT_EQ(saved["wearables"]["headWear"]["guid"], "creators-crown");
  const std::string skin = saved["skin"].dump();
  EXPECT_NE(skin.find("creators-sprite-HairLongFore"), std::string::npos) << skin;
  EXPECT_NE(skin.find("creators-sprite-NoseLong"), std::string::npos) << skin;
  ExpectEveryCreatorAnimationPlayed(*world);
}

}  // namespace
