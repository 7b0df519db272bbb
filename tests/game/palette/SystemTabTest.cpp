/*
 * Checks the registry of system tabs, which is static and shared by all callers, and its round
 * trip through SystemTabs.json. Init fills the registry from the file, GetSystemTab finds or adds
 * a tab by scene id, and SaveAll writes the tabs back. Between those calls the tests move a
 * character from tab to tab and compare the JSON. Init has to run to its end before its result can
 * be read.
 */
#include "game/palette/ISystemTab.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PaletteFixture.h"

namespace palette_test {
namespace {

using Core::Systems::Palette::ISystemTab;
using nlohmann::json;

class SystemTabTest : public PaletteTest {};

TEST_F(SystemTabTest, InitRebuildsEveryTabAndFillsMissingParts) {
  // "Town" lacks Objects, and "Bare" has a number where an object belongs. Both gaps must read as
  // empty objects, so later code can index them.
  Put("SystemTabs.json", R"({"Town": {"characters": {"g1": {"pos_x": "1"}}},
                             "Portal": {"characters": {"g2": {}}, "Objects": {"BedGuid": "bed"}},
                             "Bare": {"characters": 5}})");
  RunToEnd(ISystemTab::Init());
  EXPECT_EQ(ISystemTab::GetSystemTab("Town")->characters, json::parse(R"({"g1": {"pos_x": "1"}})"));
  EXPECT_EQ(ISystemTab::GetSystemTab("Portal")->portalObj, json::parse(R"({"BedGuid": "bed"})"));
  EXPECT_EQ(ISystemTab::GetSystemTab("Bare")->characters, json::object());
  EXPECT_EQ(ISystemTab::GetSystemTab("Town")->portalObj, json::object());
}

TEST_F(SystemTabTest, GetSystemTabAddsNamedTabsOnlyOnce) {
  auto first = ISystemTab::GetSystemTab("Home");
  EXPECT_EQ(first, ISystemTab::GetSystemTab("Home"));
  EXPECT_EQ(first->sceneId, "Home");
  // An empty id yields a fresh tab on every call, and the save below shows that such tabs are not
  // written to the file.
  auto unnamed = ISystemTab::GetSystemTab(std::string());
  EXPECT_NE(unnamed, ISystemTab::GetSystemTab(std::string()));
  ISystemTab::SaveAll();
  EXPECT_EQ(json::parse(Get("SystemTabs.json")), json::parse(R"({"Home": {"characters": {}}})"));
}

TEST_F(SystemTabTest, AddObjectToMovesTheCharacterAndTheFileRoundTrips) {
  Put("SystemTabs.json", R"({"Town": {"characters": {"g1": {"pos_x": "1"}, "g9": {}}},
                             "Portal": {"characters": {}, "Objects": {"BedGuid": "bed"}}})");
  RunToEnd(ISystemTab::Init());
  auto* kid = MakeCharacter("Kid", "g1");
  auto school = ISystemTab::GetSystemTab("School");
  ISystemTab::AddObjectTo(kid, school.get());
  EXPECT_TRUE(LogHas("Removed character Kid from Town"));
  EXPECT_FALSE(ISystemTab::GetSystemTab("Town")->characters.contains("g1"));
  // The move starts an empty record: the pos_x of "1" held in "Town" is not carried over.
  EXPECT_EQ(school->characters["g1"], json::object());

  // A custom character is known by its custom GUID.
  kid->customizedGuid = "CharacterBehaviour/custom1";
  // The key is now the custom GUID, so the "g1" entry added before is not recognised as this
  // character and stays in "School".
  ISystemTab::AddObjectTo(kid, school.get());
  kid->transform().SetPosition({2.5f, -1, 0.25f});
  // Coordinates are stored as strings, for example 2.5 as "2.5" and -1 as "-1".
  school->SaveObjectData(kid);
  // A null tab changes nothing in either call, as the expected file shows.
  ISystemTab::RemoveObjectFrom(kid, nullptr);
  ISystemTab::AddObjectTo(kid, nullptr);

  ISystemTab::SaveAll();
  json expected = json::parse(R"({
    "Town": {"characters": {"g9": {}}},
    "Portal": {"characters": {}, "Objects": {"BedGuid": "bed"}},
    "School": {"characters": {"g1": {},
                              "CharacterBehaviour/custom1": {"pos_x": "2.5", "pos_y": "-1", "pos_z": "0.25"}}}})");
  EXPECT_EQ(json::parse(Get("SystemTabs.json")), expected);

  // Emptied in memory, so the records compared next can only have come from the file.
  school->characters = json::object();
  RunToEnd(ISystemTab::Init());
  EXPECT_EQ(ISystemTab::GetSystemTab("School")->characters, expected["School"]["characters"]);
  ISystemTab::RemoveObjectFrom(kid, ISystemTab::GetSystemTab("School").get());
  EXPECT_EQ(ISystemTab::GetSystemTab("School")->characters, json::parse(R"({"g1": {}})"));
}

TEST_F(SystemTabTest, UnreadableFileReadsEmptyAndIsKeptAside) {
  // Broken syntax, an array, an empty file and a bare number: the second and fourth are valid JSON
  // but not an object.
  for (const char* text : {"{not json", "[1, 2]", "", "42"}) {
    Put("SystemTabs.json", text);
    // A tab left in memory must not survive the failed read, or the save below would write "Old"
    // instead of an empty object.
    ISystemTab::GetSystemTab("Old");
    RunToEnd(ISystemTab::Init());
    EXPECT_TRUE(LogHas("SystemTabs.json")) << text;
    EXPECT_EQ(Get("SystemTabs.json.unreadable"), text);
    ISystemTab::SaveAll();
    EXPECT_EQ(json::parse(Get("SystemTabs.json")), json::object()) << text;
  }
}

}  // namespace
}  // namespace palette_test
