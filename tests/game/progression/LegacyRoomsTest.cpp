/*
 * Puts files for a room into storage, builds a tile for it and checks the picture shown, the reset
 * button, and what resetting or choosing the room does. A room has two files under custom_rooms
 * named by its id, a picture and a JSON record. The tile looks for the picture when it starts, so
 * files are written before MakeTile, or ShowSavedPicture is called afterwards. The last test
 * leaves the tile out and checks the grid of template buttons.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/storage/StorageManager.h"
#include "game/progression/legacy/RoomSelector.h"
#include "game/progression/legacy/SelectionScreen.h"
#include "game/progression/legacy/TemplateButton.h"
#include "game/progression/legacy/TemplateSelelction.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

using SceneCreator::RoomSelector;

// A room tile for room "7", with its picture and reset button; the shell records what it opens.
class RoomSelectorTest : public testing_support::PluginWorldTest {
 protected:
  // The base class comes first, because both the shell and the solid sprite need its world.
  void SetUp() override {
    PluginWorldTest::SetUp();
    shell = GameManager_2::Instance();
    contentPicture = engine::Sprite::CreateSolid(world(), engine::Color::Red(), 10, 10);
  }
  // The tile's object is active from the beginning, so id, picture and button must all be set
  // before the Step that lets it start.
  RoomSelector* MakeTile() {
    engine::SceneObject* root = world().CreateObject("Room");
    selector = root->AddComponent<RoomSelector>();
    selector->roomId = "7";
    selector->roomImage = world().CreateObject("Picture", root)->AddComponent<engine::Image>();
    selector->roomImage->sprite = contentPicture;
    selector->resetButton = world().CreateObject("Reset", root);
    Step();
    return selector;
  }
  // A failed ASSERT_TRUE leaves only this helper, not the test that called it; the test goes on
  // and fails at its own checks.
  void SavePicture(int size) {
    engine::Texture2D* texture = engine::Texture2D::Create(world(), size, size);
    ASSERT_TRUE(StorageManager::Write("custom_rooms/7.png", texture->EncodeToPNG()));
  }
  bool ResetShown() { return selector->resetButton->ActiveSelf(); }

  GameManager_2* shell = nullptr;
  RoomSelector* selector = nullptr;
  engine::Sprite* contentPicture = nullptr;
};

TEST_F(RoomSelectorTest, ASavedPictureIsShownWithTheResetButton) {
  ASSERT_TRUE(StorageManager::Write("custom_rooms/7.json", R"({"items":[]})"));
  SavePicture(500);
  MakeTile();
  EXPECT_TRUE(ResetShown());
  ASSERT_NE(selector->roomImage->sprite.Get(), contentPicture);
  // The tile's own picture is 10 pixels wide and the saved one 500, so the width tells which is
  // shown. The pivot at 250 is half of that, the middle.
  EXPECT_FLOAT_EQ(selector->roomImage->sprite->TextureRect().width, 500);
  EXPECT_FLOAT_EQ(selector->roomImage->sprite->PivotPixels().x, 250);
}

TEST_F(RoomSelectorTest, WithoutAPictureOrWithOneThatDoesNotDecodeTheTileKeepsItsOwn) {
  MakeTile();
  EXPECT_FALSE(ResetShown());
  EXPECT_EQ(selector->roomImage->sprite.Get(), contentPicture);
  ASSERT_TRUE(StorageManager::Write("custom_rooms/7.png", std::string("not a picture")));
  // The file was written after the tile had started, so the tile has to be told to look again. The
  // button depends on the file being there, the picture on its being readable.
  selector->ShowSavedPicture();
  EXPECT_TRUE(ResetShown()) << "the file is there, so it can be reset";
  EXPECT_EQ(selector->roomImage->sprite.Get(), contentPicture);
  EXPECT_TRUE(LogHas("The picture of room \"7\" does not decode; the tile keeps its own"));
}

TEST_F(RoomSelectorTest, ResettingAsksFirstThenRemovesBothFilesAndHidesTheButton) {
  ASSERT_TRUE(StorageManager::Write("custom_rooms/7.json", R"({"items":[]})"));
  // Room 8 is there to show that a reset removes only the files of the tile's own room.
  ASSERT_TRUE(StorageManager::Write("custom_rooms/8.json", R"({"items":[]})"));
  SavePicture(500);
  MakeTile();
  selector->ResetRoom();
  ASSERT_EQ(ui().Dialogs().size(), 1u);
  EXPECT_EQ(ui().Dialogs()[0].title, "Tovik");
  EXPECT_EQ(ui().Dialogs()[0].message, "Do you want to reset this room?");
  EXPECT_EQ(ui().Dialogs()[0].buttons, (std::vector<std::string>{"Yes", "Cancel"}));
  // The answer is an index into the button list, so 1 is "Cancel" and 0, further down, is "Yes".
  // Each ResetRoom call asks anew and deletes nothing until it is answered.
  ASSERT_TRUE(ui().AnswerDialog(1));
  EXPECT_TRUE(StorageManager::IsFileExist("custom_rooms/7.png")) << "Cancel keeps the room";
  selector->ResetRoom();
  ASSERT_TRUE(ui().AnswerDialog(0));
  EXPECT_FALSE(StorageManager::IsFileExist("custom_rooms/7.png"));
  EXPECT_FALSE(StorageManager::IsFileExist("custom_rooms/7.json"));
  EXPECT_TRUE(StorageManager::IsFileExist("custom_rooms/8.json")) << "other rooms stay";
  EXPECT_FALSE(ResetShown());
}

TEST_F(RoomSelectorTest, ChoosingTheRoomOpensItInTheDecorationScene) {
  MakeTile();
  world().GetContent().MutableBuild().scenes.push_back("SceneCreator");
  selector->OnRoomSelected();
  ASSERT_GT(shell->HistoryCount(), 0);
  auto [scene, config] = shell->historyS().Peek();
  EXPECT_EQ(scene, "SceneCreator");
  ASSERT_TRUE(config);
  // The scene id is the room's storage path without an extension, so it matches
  // "custom_rooms/7.json". Comparing the dumped text also fixes the order of the keys.
  EXPECT_EQ(config->dump(), R"({"sceneId":"custom_rooms/7","createMode":true})");
}

TEST_F(RoomSelectorTest, TheTemplateScreenLaysOutSixNumberedButtonsInTheSlotGrid) {
  engine::SceneObject* templ = world().CreateObject("TemplateButton");
  templ->SetActive(false);
  templ->AddComponent<TemplateButton>();
  engine::SceneObject* parent = world().CreateObject("Templates");
  engine::SceneObject* screen = world().CreateObject("TemplateScreen");
  screen->SetActive(false);
  auto* layout = screen->AddComponent<TemplateSelelction>();
  layout->templateBtn = templ;
  layout->parentObj = parent;
  screen->SetActive(true);
  // The template is inactive and the screen's fields are set before it is activated; the two
  // frames let the buttons be made and take their numbers.
  Step(2);
  ASSERT_EQ(parent->ChildCount(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i);
    engine::SceneObject* button = parent->Child(i);
    const engine::Vec3 at = button->transform().Position();
    // Child order, grid slot and button number must agree, because the number is what a click
    // passes on as the template.
    EXPECT_FLOAT_EQ(at.x, SelectionScreen::SlotPosition(i).x);
    EXPECT_FLOAT_EQ(at.y, SelectionScreen::SlotPosition(i).y);
    EXPECT_EQ(button->GetComponent<TemplateButton>()->myIndex, i);
  }
}

}  // namespace
