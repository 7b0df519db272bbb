/*
 * Follows a save slot through the old slot screen: a button puts the slot and template numbers
 * into the shared Globals, the shell's history receives the scene to open, and SaveState writes
 * the slot's objects as JSON text into the preferences. Globals has to be filled before a template
 * opens or a save runs; without a slot both only log. The slot number is -1 until one is chosen,
 * so 0 is a real slot. A record holds its template number in a one-element list and its objects
 * under "items".
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/legacy/CreateBtn.h"
#include "game/progression/legacy/Globals.h"
#include "game/progression/legacy/LoadBtn.h"
#include "game/progression/legacy/SaveState.h"
#include "game/progression/legacy/SelectionScreen.h"
#include "game/progression/legacy/SlotScene.h"
#include "game/progression/legacy/TemplateButton.h"
#include "support/TestWorld.h"

namespace {

class LegacySlotsTest : public testing_support::WorldTest {
 protected:
  // Writes raw text under the key that SaveState itself uses, so a test can plant a broken record
  // as easily as a good one.
  void Save(int slot, const std::string& text) { world().Prefs().SetString(SaveState::SlotKey(slot), text); }
};

// Records from before name the place "pos"; the objects write "pos_x", "pos_y", "pos_z". Both read.
TEST_F(LegacySlotsTest, AnItemStandsWhereItsRecordPutsItInTheNewAndTheOldForm) {
  struct Case {
    const char* record;
    engine::Vec3 at;
  };
  // Coordinates may be numbers or number texts, and one that is absent or unreadable counts as 0.
  // The forms are not mixed: with "pos_x" of "7" beside a "pos" of [1, 2, 3] the result is {7, 0,
  // 0}, not {7, 2, 3}.
  const Case cases[] = {
      {R"({"name": "Ball", "pos_x": "1.5", "pos_y": "-2", "pos_z": "0.25"})", {1.5f, -2, 0.25f}},
      {R"({"name": "Ball", "pos_x": 3, "pos_y": 4})", {3, 4, 0}},
      {R"({"name": "Ball", "pos": [1, 2, 3]})", {1, 2, 3}},
      {R"({"name": "Ball", "pos": {"x": -1, "y": 0.5, "z": 2}})", {-1, 0.5f, 2}},
      {R"({"name": "Ball", "pos_x": "7", "pos": [1, 2, 3]})", {7, 0, 0}},  // what is written wins
      {R"({"name": "Ball", "pos": "somewhere"})", {0, 0, 0}},
      {R"({"name": "Ball", "pos_x": "far"})", {0, 0, 0}},
      {R"({"name": "Ball"})", {0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    engine::Vec3 p = SaveState::RecordPosition(nlohmann::json::parse(c.record));
    EXPECT_FLOAT_EQ(p.x, c.at.x);
    EXPECT_FLOAT_EQ(p.y, c.at.y);
    EXPECT_FLOAT_EQ(p.z, c.at.z);
  }
}

TEST_F(LegacySlotsTest, AMissingOrUnreadableSlotRecordReadsAsEmpty) {
  EXPECT_EQ(SaveState::ReadSlot(2), nlohmann::json::parse(R"({"items": []})"));
  Save(2, "{not json");
  EXPECT_EQ(SaveState::ReadSlot(2)["items"], nlohmann::json::array());
  EXPECT_TRUE(LogHas("The slot record \"SaveAllData2\" cannot be read; the slot opens empty"));
  // The text parses, but "items" is no list; it reads as an empty list, so callers can loop over
  // it without checking its kind.
  Save(3, R"({"template": [4], "items": "many"})");
  EXPECT_EQ(SaveState::ReadSlot(3)["items"], nlohmann::json::array());
  Save(4, R"({"template": [4], "items": [{"name": "Ball"}]})");
  EXPECT_EQ(SaveState::ReadSlot(4)["items"].size(), 1u);
  EXPECT_EQ(SaveState::TemplateOf(SaveState::ReadSlot(4)), 4);
  // These have no template: the key is missing, the list is empty, the entry is a text instead of
  // a number, or the number is too high. TemplateOf then returns an empty result, which differs
  // from template 0.
  for (const char* bad : {R"({"items": []})", R"({"template": []})", R"({"template": ["2"]})", R"({"template": [9]})"})
    EXPECT_FALSE(SaveState::TemplateOf(nlohmann::json::parse(bad))) << bad;
}

// Each slot opens its template scene on a scene file of its own, as an object the shell reads.
TEST_F(LegacySlotsTest, EachSlotHasItsOwnSceneFileAndAConfigurationObject) {
  EXPECT_NE(SlotSceneId(1), SlotSceneId(4));
  // The scene id has a space before the number, while the preferences key, as in "SaveAllData4",
  // has none.
  EXPECT_EQ(SlotSceneId(4), "SaveAllData 4");
  // The flag picks which key is written, "createMode" or "playMode". The other is left out
  // altogether, not set to false.
  EXPECT_EQ(SlotSceneConfig(4, true), nlohmann::ordered_json::parse(R"({"sceneId": "SaveAllData 4", "createMode": true, "slotNumber": 4})"));
  EXPECT_EQ(SlotSceneConfig(0, false), nlohmann::ordered_json::parse(R"({"sceneId": "SaveAllData 0", "playMode": true, "slotNumber": 0})"));
}

// A load button numbers itself by its first frame; on an empty slot it does nothing, on a saved one
// it chooses the slot and its template.
TEST_F(LegacySlotsTest, TheLoadButtonOfAnEmptySlotDoesNothing) {
  engine::SceneObject* panel = world().CreateObject("LoadCanvas");
  LoadBtn* buttons[3];
  // All three hang under one panel, and their numbers follow the order in which they were made.
  for (LoadBtn*& b : buttons) b = world().CreateObject("Load", panel)->AddComponent<LoadBtn>();
  world().Step();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[i]->myIndex, i);
  Globals& g = *Globals::Of();
  // Set beforehand so that the two outcomes can be told apart: a click on an empty slot leaves the
  // flag as it was, a successful load clears it.
  g.CameFromCreateMode = true;
  EXPECT_FALSE(buttons[1]->OnLoadBtnClick());
  EXPECT_EQ(g.slotNumber, -1);
  EXPECT_TRUE(g.CameFromCreateMode);
  EXPECT_TRUE(LogHas("Slot 1 holds no saved scene; there is nothing to load"));
  // Slot 2 and template 3 differ on purpose, so a mix-up of the two numbers would show.
  Save(2, R"({"template": [3], "items": []})");
  EXPECT_TRUE(buttons[2]->OnLoadBtnClick());
  EXPECT_EQ(g.slotNumber, 2);
  EXPECT_EQ(g.TemplateSlotNumber, 3);
  EXPECT_FALSE(g.CameFromCreateMode);
}

// A loaded slot's template opens with the bare slot number: no scene file of its own is rebuilt
// beside the slot record, so each object comes back once.
TEST_F(LegacySlotsTest, ALoadedSlotOpensItsTemplateWithTheSlotNumberAlone) {
  auto* button = world().CreateObject("Load")->AddComponent<LoadBtn>();
  world().Step();
  Save(0, R"({"template": [3], "items": [{"name": "Ball"}]})");
  ASSERT_TRUE(button->OnLoadBtnClick());
  const auto [scene, config] = GameManager_2::Instance()->historyS().Peek();
  EXPECT_EQ(scene, "Template3");
  ASSERT_TRUE(config);
  // The configuration is the plain number 0, not an object with a "sceneId". Slot 0 also shows
  // that zero is passed on and not taken for "no slot".
  EXPECT_EQ(*config, nlohmann::ordered_json(0));
}

// The character palette under the slot's scene is no slot item (nothing could rebuild it).
TEST_F(LegacySlotsTest, SavingLeavesTheCharacterPaletteOut) {
  auto* state = world().CreateObject("Save")->AddComponent<SaveState>();
  state->scene = world().CreateObject("Scene");
  auto* ball = world().CreateObject("Ball", state->scene.Get())->AddComponent<Core::Entities::IObject>();
  ball->templateGuid = "ball";
  auto* palette = world().CreateObject("CharacterPalette", state->scene.Get())->AddComponent<Core::Entities::IObject>();
  palette->id = Core::ID::CHARACTER_PALETTE;
  palette->templateGuid = "palette";
  // Held hangs below the palette, so the single item expected also proves that leaving the palette
  // out leaves out what it carries.
  world().CreateObject("Held", &palette->Owner())->AddComponent<Core::Entities::IObject>()->templateGuid = "held";
  // Both numbers are needed before SaveAll: the slot gives the key "SaveAllData1", the template
  // goes into the record.
  Globals::Of()->slotNumber = 1;
  Globals::Of()->TemplateSlotNumber = 0;
  state->SaveAll();
  const auto items = nlohmann::json::parse(world().Prefs().GetString("SaveAllData1", ""))["items"];
  ASSERT_EQ(items.size(), 1u);
  // The record carries the object's own name, "Ball", and not its template guid, "ball".
  EXPECT_EQ(items[0]["name"], "Ball");
}

// The slot screen's own create and play entries choose the slot and ask the shell for their scene.
TEST_F(LegacySlotsTest, TheSlotScreensModesChooseTheSlotAndOpenTheirScene) {
  auto* screen = world().CreateObject("Slots")->AddComponent<SelectionScreen>();
  struct Case {
    const char* message;
    int slot;
    const char* scene;
  };
  // One screen handles all three in turn, so each message must replace the slot before it; the
  // last goes back from 5 to 0. "PlayMode" opens the scene called "Load".
  const Case cases[] = {{"CreateMode", 3, "Create"}, {"PlayMode", 5, "Load"}, {"CreateMode", 0, "Create"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    engine::MessageArg arg;
    arg.integer = c.slot;
    EXPECT_TRUE(screen->OnMessage(c.message, arg));
    EXPECT_EQ(Globals::Of()->slotNumber, c.slot);
    EXPECT_EQ(GameManager_2::Instance()->historyS().Peek().first, c.scene);
  }
}

// The first template of a run opens to play, later ones to create; each for the chosen slot.
TEST_F(LegacySlotsTest, ATemplateOpensForTheChosenSlot) {
  TemplateButton* buttons[2];
  for (TemplateButton*& b : buttons) b = world().CreateObject("Template")->AddComponent<TemplateButton>();
  world().Step();
  Globals& g = *Globals::Of();
  // This click comes before any slot is chosen and does not use up the first opening: the next
  // click, with slot 4, still gets "playMode". Only the one after that gets "createMode".
  buttons[1]->OnTemplateBtnClick();
  EXPECT_TRUE(LogHas("A template was chosen before a slot; nothing opens"));
  g.slotNumber = 4;
  buttons[1]->OnTemplateBtnClick();
  EXPECT_TRUE(LogHas(R"({"sceneId":"SaveAllData 4","playMode":true,"slotNumber":4})"));
  EXPECT_EQ(g.TemplateSlotNumber, 1);
  buttons[0]->OnTemplateBtnClick();
  EXPECT_TRUE(LogHas(R"({"sceneId":"SaveAllData 4","createMode":true,"slotNumber":4})"));
  // The template number follows the button clicked last and changes from 1 to 0, while the slot
  // stays 4.
  EXPECT_EQ(g.TemplateSlotNumber, 0);
}

TEST_F(LegacySlotsTest, SavingWithoutAChosenSlotWritesNothing) {
  auto* state = world().CreateObject("Save")->AddComponent<SaveState>();
  state->scene = world().CreateObject("Scene");
  state->SaveAll();
  EXPECT_TRUE(LogHas("No slot is chosen; nothing is saved"));
  // The same component saves once a slot is set; nothing else has to be prepared again. The scene
  // has no objects, so the record is complete with an empty list.
  Globals::Of()->slotNumber = 4;
  Globals::Of()->TemplateSlotNumber = 2;
  state->SaveAll();
  EXPECT_EQ(nlohmann::json::parse(world().Prefs().GetString("SaveAllData4", "")),
            nlohmann::json::parse(R"({"template": [2], "items": []})"));
  EXPECT_TRUE(LogHas("----------Save Complete-------------- "));
}

}  // namespace

namespace {

// Six slots: a create and a load button each, numbered 0 to 5 in a grid of three columns.
TEST_F(LegacySlotsTest, TheSlotScreenLaysOutSixNumberedSlotsInThreeColumns) {
  engine::SceneObject* templates = world().CreateObject("Templates");
  // The two originals sit under an inactive parent, so they do not start or take numbers
  // themselves; only the copies on the canvases do.
  templates->SetActive(false);
  auto* screen = world().CreateObject("Slots")->AddComponent<SelectionScreen>();
  screen->createBtn = world().CreateObject("Create", templates);
  screen->createBtn->AddComponent<CreateBtn>();
  screen->loadBtn = world().CreateObject("Load", templates);
  screen->loadBtn->AddComponent<LoadBtn>();
  screen->createCanvas = world().CreateObject("CreateCanvas");
  screen->loadCanvas = world().CreateObject("LoadCanvas");
  // The canvases and originals must be assigned before these frames, in which the screen makes its
  // copies and the copies number themselves.
  world().StepFrames(2);
  // Slot i stands in column i % 3 and row i / 3, at x = -5 + 5 * column and y = 1 - 4 * row. Slot
  // 4 is column 1, row 1, which gives (0, -3).
  const engine::Vec3 expected[] = {{-5, 1, 0}, {0, 1, 0}, {5, 1, 0}, {-5, -3, 0}, {0, -3, 0}, {5, -3, 0}};
  ASSERT_EQ(screen->createCanvas->Children().size(), 6u);
  ASSERT_EQ(screen->loadCanvas->Children().size(), 6u);
  for (int i = 0; i < 6; ++i) {
    engine::SceneObject& create = *screen->createCanvas->Children()[i];
    engine::SceneObject& load = *screen->loadCanvas->Children()[i];
    EXPECT_EQ(create.GetComponent<CreateBtn>()->myIndex, i);
    EXPECT_EQ(load.GetComponent<LoadBtn>()->myIndex, i);
    EXPECT_FLOAT_EQ(create.transform().Position().x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(create.transform().Position().y, expected[i].y) << i;
    EXPECT_FLOAT_EQ(load.transform().Position().y, expected[i].y) << i;
  }
  // The create and load buttons of a slot share the same place, so showing one canvas has to hide
  // the other.
  screen->ShowLoadPanel();
  EXPECT_FALSE(screen->createCanvas->ActiveSelf());
  EXPECT_TRUE(screen->loadCanvas->ActiveSelf());
}

}  // namespace
