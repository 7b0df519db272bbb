/*
 * Checks the store behind the character palette: how shipped records, recent characters, saved
 * states and favourites are loaded, put in order and written back as three JSON files. Load is a
 * routine that the tests drive to its end with RunToEnd; it copies the records it is given and
 * adds two entries of its own after them. SetWorld then picks the current world, whose characters
 * come first in the lists. The last test takes the same path through a whole CharacterPalette,
 * from scene load to unload.
 */
#include "game/palette/CharacterDatabase.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PaletteFixture.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/ISystemTab.h"

namespace palette_test {
namespace {

using Core::Systems::Palette::CharacterDatabase;
using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::CharacterPaletteData;
using Core::Systems::Palette::State;
using nlohmann::json;
using Guids = std::vector<std::string>;

class CharacterDatabaseTest : public PaletteTest {};

TEST_F(CharacterDatabaseTest, EmptyDatabaseLoadsAndSavesItsThreeFiles) {
  CharacterDatabase database(nullptr);
  RunToEnd(database.Load({}));
  // Even without shipped records there are two entries, one with the silhouette and one for recent
  // characters.
  ASSERT_EQ(database.data.size(), 2u);
  EXPECT_EQ(database.data[0]->island, IslandNames::TwoLeggedCCPack_1);
  EXPECT_EQ(database.data[0]->adultGUIDs, (Guids{"CharacterBehaviour/SILHOUETTE"}));
  EXPECT_EQ(database.data[1]->island, IslandNames::Recent_Characters);
  EXPECT_TRUE(database.GetTab(5).characters.empty());
  database.SaveAll();
  EXPECT_EQ(json::parse(Get("CharacterPalette.json")), json::object());
  EXPECT_EQ(json::parse(Get("SystemTabs.json")), json::object());
  // This file holds an array of GUIDs, while the other two hold objects, so an empty save looks
  // different here.
  EXPECT_EQ(json::parse(Get("FavouritesTab.json")), json::parse(R"(["CharacterBehaviour/SILHOUETTE"])"));
}

TEST_F(CharacterDatabaseTest, ShippedRecordsAreCopiedAndShareTheirCustomList) {
  // The custom list is built from the names of stored files, so an empty object is enough as
  // content.
  Put("CharacterBehaviour/InSceneCreator/TwoLegged/Bob", "{}");
  // The recent characters live in a static list, which has to be filled before Load copies it into
  // the last entry.
  Core::Systems::InteractiveSystem::RecentCharacters() = {"recent1"};
  CharacterPaletteData home, beach;
  home.island = IslandNames::Home;
  home.adultGUIDs = {"a1", "shared"};
  home.cat_TwoLeggedGUIDs = {"c1"};
  beach.island = IslandNames::Beach;
  beach.adultGUIDs = {"b1", "shared"};
  beach.cat_TwoLeggedGUIDs = {"c2", "c1"};
  // Load replaces the custom list instead of adding to it, so this entry must be gone afterwards.
  home.AddCustomGuid("stale");
  CharacterDatabase database(nullptr);
  RunToEnd(database.Load({&home, &beach}));
  ASSERT_EQ(database.data.size(), 4u);
  EXPECT_EQ(*home.customGUIDs, (Guids{"CharacterBehaviour/InSceneCreator/TwoLegged/Bob"}));
  // This compares the pointers, not the contents: the copy and the shipped record hold the same
  // list, so a GUID added through one is seen through the other.
  EXPECT_EQ(database.data[0]->customGUIDs, home.customGUIDs);
  EXPECT_EQ(database.data[3]->adultGUIDs, (Guids{"recent1"}));

  database.SetWorld(IslandNames::Beach);
  // Beach is current, so b1 and shared come first and Home adds only a1. The GUID that both
  // records name is listed once. In the same way c1 is not repeated in the list below.
  EXPECT_EQ(database.GetTab(0).characters, (Guids{"b1", "shared", "a1"}));
  EXPECT_EQ(database.GetTab(5).characters, (Guids{"c2", "c1"}));
  EXPECT_TRUE(database.GetTab(7).characters.empty());
  EXPECT_EQ(database.GetTab(10).characters, (Guids{"recent1"}));
  EXPECT_EQ(database.GetTab(9).characters,
            (Guids{"CharacterBehaviour/SILHOUETTE", "CharacterBehaviour/InSceneCreator/TwoLegged/Bob"}));
  database.SetWorld(IslandNames::Cafe);  // no record: the selection stays
  EXPECT_EQ(database.currentIndex, 1);
}

// The kids' list puts the current world first like the adults'; a world's adults are found by
// its island; the kind swaps between adult and kid only.
TEST_F(CharacterDatabaseTest, KidsListsIslandListsAndTheKindSwap) {
  CharacterPaletteData home, beach;
  home.island = IslandNames::Home;
  home.adultGUIDs = {"a1"};
  home.kidGUIDs = {"k1"};
  beach.island = IslandNames::Beach;
  beach.adultGUIDs = {"b1"};
  beach.kidGUIDs = {"k2", "k3"};
  CharacterDatabase database(nullptr);
  RunToEnd(database.Load({&home, &beach}));
  database.SetWorld(IslandNames::Beach);
  EXPECT_EQ(database.GetAllKidsGuids(), (Guids{"k2", "k3", "k1"}));
  EXPECT_EQ(database.GetCharacterGuidsFromIsland(IslandNames::Home), Guids{"a1"});
  EXPECT_TRUE(database.GetCharacterGuidsFromIsland(IslandNames::Cafe).empty());
  Guids into = {"x", "y"};
  // The index is the place of insertion: at 1 the two kids land between x and y and keep their own
  // order.
  CharacterDatabase::AddAllKidsGuid(beach, into, 1);
  EXPECT_EQ(into, (Guids{"x", "k2", "k3", "y"}));
  CharacterDatabase::AddAllGuid(home, into, 99);
  EXPECT_EQ(into.back(), "a1") << "an index past the end appends";

  EXPECT_TRUE(database.ToggleCharacterType());
  EXPECT_EQ(database.currentType, Core::Systems::Palette::CharacterType::KID);
  EXPECT_TRUE(database.ToggleCharacterType());
  EXPECT_EQ(database.currentType, Core::Systems::Palette::CharacterType::ADULT);
  database.SetCharacterType(Core::Systems::Palette::CharacterType::TWOLEGGED);
  // False reports that nothing was swapped, so the kind set above must still stand.
  EXPECT_FALSE(database.ToggleCharacterType());
  EXPECT_EQ(database.currentType, Core::Systems::Palette::CharacterType::TWOLEGGED);
}

TEST_F(CharacterDatabaseTest, SavedStatesReplaceTheirEntry) {
  Put("CharacterPalette.json", R"({"old": {"name": "Old"}})");
  CharacterDatabase database(nullptr);
  RunToEnd(database.Load({}));
  auto* kid = MakeCharacter("Kid", "g1");
  kid->transform().SetPosition({1, 2, 3});
  database.SaveCharacterState(kid);
  kid->transform().SetPosition({4, 5, 6});
  // States are keyed by GUID, so this save overwrites the one before: pos_x ends as "4", not "1",
  // and is stored as text. The null character after it adds no entry, which leaves two, old and
  // g1.
  database.SaveCharacterState(kid);
  database.SaveCharacterState(nullptr);
  database.SaveAll();
  json saved = json::parse(Get("CharacterPalette.json"));
  // Entries that came from the file and were not touched have to be written back unchanged, or a
  // save would lose characters not used in this session.
  EXPECT_EQ(saved["old"], json::parse(R"({"name": "Old"})"));
  EXPECT_EQ(saved["g1"]["pos_x"], "4");
  EXPECT_EQ(saved.size(), 2u);
}

TEST_F(CharacterDatabaseTest, UnknownGuidIsNotFound) {
  CharacterDatabase database(nullptr);
  RunToEnd(database.Load({}));
  // A miss gives null and a log line, so a caller has to check the result.
  EXPECT_EQ(database.GetCharacterByGuid("nobody"), nullptr);
  EXPECT_TRUE(LogHas("nobody Not found"));
}

TEST_F(CharacterDatabaseTest, CachedCharacterComesBackUntilItIsDestroyed) {
  CharacterDatabase database(nullptr);
  auto* kid = MakeCharacter("Kid", "g1");
  database.PutCharacterInCache("g1", kid);
  EXPECT_EQ(database.GetCharacterByGuid("g1"), kid);
  // The object is destroyed at once, without a step, and the cache must notice that by itself when
  // it is next asked.
  world().DestroyNow(&kid->Owner());
  EXPECT_EQ(database.FetchCharacterFromCache("g1"), nullptr);
  EXPECT_TRUE(database.allCharacters.empty());
}

TEST_F(CharacterDatabaseTest, BadPaletteFilesReadEmptyAndAreKeptAside) {
  // The two files are bad in different ways: the first is cut-off JSON, the second parses but is
  // an array where an object is expected.
  Put("CharacterPalette.json", "{\"broken\": ");
  Put("SystemTabs.json", "[]");
  CharacterDatabase database(nullptr);
  RunToEnd(database.Load({}));
  EXPECT_EQ(database.characterStatesData, json::object());
  // The content is kept under a second name, because SaveAll below writes an empty object over the
  // original.
  EXPECT_EQ(Get("CharacterPalette.json.unreadable"), "{\"broken\": ");
  EXPECT_EQ(Get("SystemTabs.json.unreadable"), "[]");
  EXPECT_TRUE(LogHas("CharacterPalette.json"));
  database.SaveAll();
  EXPECT_EQ(json::parse(Get("CharacterPalette.json")), json::object());
  // A later save must leave the kept copy alone.
  EXPECT_EQ(Get("CharacterPalette.json.unreadable"), "{\"broken\": ");
}

TEST_F(CharacterDatabaseTest, EmptyPaletteLoadsTogglesAndUnloadsCleanly) {
  auto* palette = world().CreateObject("CharacterPalette")->AddComponent<CharacterPalette>();
  EXPECT_EQ(palette->id, 3);
  // Loading the scene is a routine too and has to be run to its end before the palette's state is
  // checked.
  RunToEnd(palette->OnSceneLoaded(nullptr, json::object()));
  EXPECT_EQ(CharacterPalette::Current(), palette);
  ASSERT_NE(palette->database, nullptr);
  EXPECT_EQ(palette->IsShowing, State::Hidden);
  EXPECT_TRUE(palette->currentTab.characters.empty());
  // Without an argument the call swaps between hidden and visible; with a state it goes to that
  // state.
  palette->TogglePalette();
  EXPECT_EQ(palette->IsShowing, State::Visible);
  palette->TogglePalette();
  EXPECT_EQ(palette->IsShowing, State::Hidden);
  palette->TogglePalette(State::Visible);
  // The palette is still visible here, so the unload itself has to hide it, switch its object off,
  // give up its place as the current one and write the files.
  palette->OnSceneUnload();
  EXPECT_EQ(palette->IsShowing, State::Hidden);
  EXPECT_FALSE(palette->Owner().ActiveSelf());
  EXPECT_EQ(CharacterPalette::Current(), nullptr);
  EXPECT_EQ(json::parse(Get("CharacterPalette.json")), json::object());
  EXPECT_EQ(json::parse(Get("FavouritesTab.json")), json::parse(R"(["CharacterBehaviour/SILHOUETTE"])"));
  // Two more steps give anything still running after the unload its turn before the test ends.
  Step(2);
}

}  // namespace
}  // namespace palette_test
