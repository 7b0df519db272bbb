#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/PalettePlaceHolder.h"
#include "game/palette/creators/CharacterCreator.h"
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"

namespace {

namespace fs = std::filesystem;
using Character::Creator::CharacterCreator;
using Character::Creator::CharacterCreatorInteractiveSystem;
using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterDatabase;
using Core::Systems::Palette::CharacterPalette;

// The creator's start on the shipped pack, over a data folder that outlives a restart.
class CreatorStartRoadTest : public shipped_pack::RoadTest {
 protected:
  CreatorStartRoadTest() : RoadTest("tovik-creator-start") {}
  void Run(const std::string& script) { Play(script); }
  void OpenCreator() { Run("expect scene HomeScreen01\ntap object Tile_CharacterCreator\nexpect scene TwoLeggedCC\n"); }
  CharacterCreator* Creator() { return CharacterCreator::Instance.Get(); }
  CharacterCreatorInteractiveSystem* Hub() {
    CharacterCreator* creator = Creator();
    return creator ? dynamic_cast<CharacterCreatorInteractiveSystem*>(creator->iSystem.Get()) : nullptr;
  }
  // Steps until the chamber holds a character and no slide runs, at most the seconds.
  CharacterBehaviour* ChamberCharacter(double seconds = 12) {
    for (int i = 0; i < seconds * 60; ++i) {
      CharacterCreator* creator = Creator();
      if (creator && creator->character && !world->Routines().IsRunning(creator->settingNewCharacter))
        return creator->character.Get();
      world->StepFrames(1);
    }
    return nullptr;
  }
  std::vector<fs::path> CustomFiles() const {
    std::vector<fs::path> files;
    const fs::path folder = data / "Storage" / CharacterDatabase::CUSTOM_CHARACTERS_FOLDER;
    std::error_code error;
    if (!fs::is_directory(folder, error)) return files;
    for (const auto& entry : fs::directory_iterator(folder)) files.push_back(entry.path());
    return files;
  }
  // A shipped template character outside the chamber, bound to the creator scene's hub.
  CharacterBehaviour* Template() {
    auto* kid = AssetLoader::Instance()->LoadAssetByGUID<CharacterBehaviour>("demo-kid");
    EXPECT_NE(kid, nullptr);
    if (!kid) return nullptr;
    engine::SceneObject* copy = world->Instantiate(kid->Owner(), &Hub()->Owner());
    auto* made = copy->GetComponent<CharacterBehaviour>();
    made->SetISystem(Hub());
    world->StepFrames(1);
    return made;
  }
};

// A first visit that changes nothing writes no character: after a restart the chamber starts
// fresh again and no palette lists anyone made.
TEST_F(CreatorStartRoadTest, AVisitThatChangesNothingLeavesNoCharacter) {
  OpenCreator();
  Run("expect log \"a fresh one stands in the chamber\"\n");
  ASSERT_NE(ChamberCharacter(), nullptr);
  Run("back\nexpect scene HomeScreen01\n");
  EXPECT_TRUE(CustomFiles().empty());
  Restart();
  OpenCreator();
  Run("expect log \"a fresh one stands in the chamber\"\n");
}

// A template taken into the chamber and saved becomes a custom character in the folder the palette
// lists: after a restart the creator brings it back into the chamber.
TEST_F(CreatorStartRoadTest, ASavedTemplateIsACustomCharacterAfterARestart) {
  OpenCreator();
  ASSERT_NE(ChamberCharacter(), nullptr);
  CharacterBehaviour* kid = Template();
  ASSERT_NE(kid, nullptr);
  ASSERT_TRUE(kid->customizedGuid.empty());
  ASSERT_TRUE(Creator()->SetCharacter(kid, false, false));
  Creator()->SaveData();
  const std::string guid = kid->customizedGuid;
  EXPECT_EQ(guid.rfind(std::string(CharacterDatabase::CUSTOM_CHARACTERS_FOLDER) + "/", 0), 0u) << guid;
  ASSERT_EQ(CustomFiles().size(), 1u) << "the kid only: the untouched stand-in is not written";
  Run("back\nexpect scene HomeScreen01\n");

  Restart();
  OpenCreator();
  CharacterBehaviour* back = ChamberCharacter();
  ASSERT_NE(back, nullptr) << "nobody reached the chamber";
  EXPECT_EQ(back->customizedGuid, guid);
  EXPECT_FALSE(world->GetLog().Contains("a fresh one stands in the chamber"));
}

// With more custom characters than a batch holds, the draw is among those the palette shows: the
// chamber is filled every time and the palette closes.
TEST_F(CreatorStartRoadTest, ManyCustomCharactersStillFillTheChamberAndThePaletteCloses) {
  OpenCreator();
  ASSERT_NE(ChamberCharacter(), nullptr);
  CharacterPalette* palette = Hub()->palette();
  ASSERT_TRUE(palette && palette->database);
  for (int i = 0; i < 12; ++i)
    ASSERT_NE(palette->database->GetEmptyCustomCharacter(CharacterDatabase::NewCustomCharacterGuid(world->Rand()),
                                                         &Hub()->Owner(), Creator()->creatorType, nlohmann::json()),
              nullptr);
  palette->database->SaveAll();
  Run("back\nexpect scene HomeScreen01\n");
  for (int visit = 0; visit < 4; ++visit) {
    SCOPED_TRACE(visit);
    world->GetLog().Clear();
    OpenCreator();
    CharacterBehaviour* drawn = ChamberCharacter();
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->customizedGuid.empty());
    EXPECT_FALSE(world->GetLog().Contains("within"));
    world->StepFrames(60);
    EXPECT_NE(Hub()->palette()->IsShowing, Core::Systems::Palette::State::Visible) << "the palette closes";
    Run("back\nexpect scene HomeScreen01\n");
  }
}

// The palette's empty slot opens the creator with "TwoLeggedCC": its one palette binds to the
// creator as from the tile.
TEST_F(CreatorStartRoadTest, TheEmptySlotOpensTheCreatorWithOnePaletteBoundToIt) {
  Run("expect scene HomeScreen01\n");
  engine::SceneObject* slot = world->CreateObject("Slot");
  auto* placeholder = slot->AddComponent<Core::Systems::Palette::PalettePlaceHolder>();
  placeholder->guid = Core::Systems::Palette::PalettePlaceHolder::EMPTY;
  ASSERT_TRUE(placeholder->OnTap({0, 0}, 0));
  Run("expect scene TwoLeggedCC\n");
  ASSERT_NE(ChamberCharacter(), nullptr);
  ASSERT_NE(Hub(), nullptr);
  CharacterPalette* palette = Hub()->palette();
  ASSERT_NE(palette, nullptr);
  EXPECT_TRUE(palette->IsCharacterCreatorMode());
  EXPECT_EQ(world->FindObjectsOfType<CharacterPalette>(true).size(), 1u) << "one panel per scene";
  ASSERT_NE(palette->onOffButton.Get(), nullptr);
  EXPECT_FALSE(palette->onOffButton->ActiveSelf()) << "no show/hide button in the custom characters' world";
  const float half = Hub()->cameraSize.x / 2;
  EXPECT_FLOAT_EQ(palette->onOffButton->transform().LocalPosition().x, half - 0.5f);
  if (palette->categoryButton) EXPECT_FLOAT_EQ(palette->categoryButton->transform().LocalPosition().x, -half + 0.5f);
}

// From the tile the creator's palette keeps its show/hide button.
TEST_F(CreatorStartRoadTest, FromTheTileThePaletteKeepsItsShowHideButton) {
  OpenCreator();
  ASSERT_NE(ChamberCharacter(), nullptr);
  CharacterPalette* palette = Hub()->palette();
  ASSERT_TRUE(palette && palette->onOffButton);
  EXPECT_TRUE(palette->onOffButton->ActiveSelf());
}

}  // namespace
