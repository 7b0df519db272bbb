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
  const std::filesystem::path folder = store / "CharacterBehaviour" / "InSceneCreator" / "TwoLegged";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const std::string guid = "CharacterBehaviour/InSceneCreator/TwoLegged/" + files[0].filename().string();

  nlohmann::json fresh = nlohmann::json::parse(shipped_pack::Text(files[0]), nullptr, false);
  ASSERT_TRUE(fresh.is_object());
  EXPECT_EQ(fresh["PrefabGuid"], "creators-human-base");
  EXPECT_NE(fresh["wearables"]["headWear"]["guid"], "demo-hat");

  nlohmann::json palette = nlohmann::json::parse(shipped_pack::Text(store / "CharacterPalette.json"), nullptr, false);
  ASSERT_TRUE(palette.contains(guid)) << palette.dump();
  EXPECT_EQ(palette[guid]["wearables"]["headWear"]["guid"], "demo-hat");
}

}  // namespace
