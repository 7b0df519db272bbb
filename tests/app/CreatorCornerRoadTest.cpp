#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/PaletteObject.h"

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

// The corner's other three creators on the shipped pack: each save is one file of the custom folder
// with that creator's base character and the options chosen; the two-legged and fairy characters
// stay recorded in the corner, and the pet character handed to the palette is one of its characters.
TEST(CreatorCornerRoadTest, EachOtherCreatorSavesItsOwnCharacterFile) {
  std::unique_ptr<engine::World> world = shipped_pack::Start();
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  const std::string script =
      shipped_pack::Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "creator-corner-others.play");
  auto error = shipped_pack::Play(*world, script);
  ASSERT_FALSE(error) << error->message;

  const std::filesystem::path storage = world->Files().DataRoot() / "Storage";
  const std::filesystem::path folder = storage / "CharacterBehaviour" / "InSceneCreator" / "TwoLegged";
  // The saved look, keyed by the creator it must have come from.
  std::map<std::string, std::string> guidOf;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const nlohmann::json saved = nlohmann::json::parse(shipped_pack::Text(entry.path()), nullptr, false);
    ASSERT_TRUE(saved.is_object()) << entry.path();
    const std::string skin = saved["skin"].dump();
    const std::string guid = "CharacterBehaviour/InSceneCreator/TwoLegged/" + entry.path().filename().string();
    if (saved["PrefabGuid"] == "creators-human-base") {
      EXPECT_EQ(saved["wearables"]["headWear"]["guid"], "creators-crown");
      EXPECT_NE(skin.find("creators-sprite-HairCurlyFore"), std::string::npos);
      EXPECT_NE(skin.find("D1A074FF"), std::string::npos) << "the tanned skin";
      guidOf["two-legged"] = guid;
    } else if (skin.find("creators-sprite-HornGoatLeft") != std::string::npos) {
      EXPECT_EQ(saved["PrefabGuid"], "creators-pet-human-base");
      EXPECT_NE(skin.find("creators-sprite-EarPointyLeft"), std::string::npos);
      EXPECT_NE(skin.find("creators-sprite-TailFluffy"), std::string::npos);
      guidOf["pet"] = guid;
    } else {
      EXPECT_EQ(saved["PrefabGuid"], "creators-pet-human-base");
      EXPECT_NE(skin.find("creators-sprite-HairLongFore"), std::string::npos);
      const std::string wear = saved["wearables"]["bodyWear"]["guid"].get<std::string>();
      const nlohmann::json clothes = nlohmann::json::parse(shipped_pack::Text(storage / wear), nullptr, false);
      ASSERT_TRUE(clothes.is_object()) << wear;
      EXPECT_EQ(clothes["shirt"], "creators-sprite-ShirtBlue");
      EXPECT_EQ(clothes["drape"], "creators-mesh-DrapeRed");
      guidOf["fairy"] = guid;
    }
  }
  ASSERT_EQ(guidOf.size(), 3u) << "one file from each creator, and no other";

  const nlohmann::json tabs = nlohmann::json::parse(shipped_pack::Text(storage / "SystemTabs.json"), nullptr, false);
  ASSERT_TRUE(tabs.is_object());
  const nlohmann::json& corner = tabs["Home_CreatorCorner"]["characters"];
  EXPECT_TRUE(corner.contains(guidOf["two-legged"]));
  EXPECT_TRUE(corner.contains(guidOf["fairy"]));
  const std::string palette = shipped_pack::Text(storage / "CharacterPalette.json");
  for (const auto& [creator, guid] : guidOf) EXPECT_NE(palette.find(guid), std::string::npos) << creator;
}

// The pet creator's new character is handed to the palette that opened for it once the custom
// tab's batch shows, not parked in the files.
TEST(CreatorCornerRoadTest, ThePetCreatorsCharacterIsShownInThePaletteThatOpenedForIt) {
  std::unique_ptr<engine::World> world = shipped_pack::Start();
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  std::string script = shipped_pack::Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "creator-corner-others.play");
  const std::string handOver = "expect log \"found character\"\n";
  const size_t end = script.find(handOver);
  ASSERT_NE(end, std::string::npos);
  script = script.substr(0, end + handOver.size());
  auto error = shipped_pack::Play(*world, script);
  ASSERT_FALSE(error) << error->message;

  auto* palette = Core::Systems::Palette::CharacterPalette::Current();
  ASSERT_NE(palette, nullptr);
  const std::filesystem::path storage = world->Files().DataRoot() / "Storage";
  bool shown = false;
  for (auto* object : palette->GetCharacterLoadedInPalette()) {
    if (object->customizedGuid.empty()) continue;
    const std::string file = shipped_pack::Text(storage / object->customizedGuid);
    shown = shown || file.find("creators-sprite-HornGoatLeft") != std::string::npos;
  }
  EXPECT_TRUE(shown) << "the pet character is in the shown batch";
}

}  // namespace
