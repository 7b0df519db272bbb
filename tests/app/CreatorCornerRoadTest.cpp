#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace {

// The creator corner walked through the real device on the shipped pack: the saved character is
// one file of the custom folder with the mannequin's look, and the corner's tab names exactly that
// file, so nothing records a character whose file is missing.
TEST(CreatorCornerRoadTest, TheSavedCharacterIsAFileFirstAndThenOneOfTheCornersCharacters) {
  std::unique_ptr<engine::World> world = shipped_pack::Start();
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  const std::string script =
      shipped_pack::Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "creator-corner.play");
  auto error = shipped_pack::Play(*world, script);
  ASSERT_FALSE(error) << error->message;

  const std::filesystem::path storage = world->Files().DataRoot() / "Storage";
  const std::filesystem::path folder = storage / "CharacterBehaviour" / "InSceneCreator" / "TwoLegged";
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path().filename().string());
  ASSERT_EQ(files.size(), 1u);
  const nlohmann::json saved = nlohmann::json::parse(shipped_pack::Text(folder / files[0]), nullptr, false);
  ASSERT_TRUE(saved.is_object());
  EXPECT_EQ(saved["PrefabGuid"], "creators-pet-human-base");
  EXPECT_EQ(saved["wearables"]["headWear"]["guid"], "demo-hat");
  EXPECT_NE(saved["skin"].dump().find("creators-sprite-HairSpikyFore"), std::string::npos);

  const std::string guid = "CharacterBehaviour/InSceneCreator/TwoLegged/" + files[0];
  const nlohmann::json tabs = nlohmann::json::parse(shipped_pack::Text(storage / "SystemTabs.json"), nullptr, false);
  ASSERT_TRUE(tabs.is_object());
  ASSERT_TRUE(tabs.contains("Home_CreatorCorner"));
  const nlohmann::json& corner = tabs["Home_CreatorCorner"]["characters"];
  EXPECT_EQ(corner.size(), 1u);
  EXPECT_TRUE(corner.contains(guid));
}

}  // namespace
