/*
 * Covers the way a saved system tab puts characters into a hub, and how the character palette
 * attaches to that hub and detaches again. Each test makes a hub with a scene id, whose tab is
 * found through that hub or id. Placement reads the tab's JSON records, takes the matching
 * characters from the database cache and returns those it placed. The palette test runs the load
 * coroutine to its end before looking at parent, tab and game system.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <nlohmann/json.hpp>

#include "PaletteFixture.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/ISystemTab.h"
#include "support/HubWorld.h"

namespace palette_test {
namespace {

using Core::Systems::Palette::CharacterDatabase;
using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::ISystemTab;
using nlohmann::json;

class PlacementTest : public PaletteTest {
 protected:
  // The scale of 0.5 differs from the usual 1, so a character that takes over the hub's scale can
  // be told from one left alone.
  Core::Systems::InteractiveSystem* MakeHub(const std::string& sceneId) {
    auto* hub = hub_test::MakeHubObject(world());
    hub->sceneId = sceneId;
    hub->CharScale = 0.5f;
    return hub;
  }
};

TEST_F(PlacementTest, ApplyPlacementBringsTheTabsCharactersIntoTheHub) {
  auto* hub = MakeHub("Town");
  auto tab = ISystemTab::GetSystemTab(hub);
  // "g1" has a cached character and a position, while "missing" has neither. The unknown GUID must
  // be logged and skipped without stopping the other one.
  tab->characters = json::parse(R"({"g1": {"pos": [1, 2, 3]}, "missing": {}})");
  CharacterDatabase database(nullptr);
  auto* kid = MakeCharacter("Kid", "g1");
  // Starts inactive, so the later ActiveSelf check shows that placement switched it on.
  kid->Owner().SetActive(false);
  database.PutCharacterInCache("g1", kid);
  auto placed = tab->ApplyPlacement(&database);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0], kid);
  EXPECT_EQ(kid->Owner().Parent(), &hub->Owner());
  EXPECT_EQ(kid->GetISystem(), hub);
  EXPECT_TRUE(kid->Owner().ActiveSelf());
  EXPECT_NEAR(kid->transform().Position().x, 1, 1e-5);
  EXPECT_TRUE(LogHas("missing Not found"));
  // The scale is checked only after 60 steps and with a wider tolerance than the position.
  Step(60);
  EXPECT_NEAR(kid->transform().LocalScale().x, 0.5f, 1e-3);
}

TEST_F(PlacementTest, PaletteDocksToTheHubsCameraAndLeavesItOnUnload) {
  auto* hub = MakeHub("Town");
  auto* palette = world().CreateObject("CharacterPalette")->AddComponent<CharacterPalette>();
  RunToEnd(palette->OnSceneLoaded(hub, json::parse(R"({"worldName": 4})")));
  EXPECT_EQ(palette->Owner().Parent(), &hub->Camera->Owner());
  EXPECT_EQ(palette->transform().LocalPosition().z, 10);
  EXPECT_EQ(palette->CurrentGameSystem, &hub->gameplay);
  EXPECT_EQ(hub->gameplay.Tab(), ISystemTab::GetSystemTab("Town"));
  EXPECT_EQ(hub->gameplay.palette(), palette);
  palette->OnSceneUnload();
  EXPECT_EQ(palette->GetISystem(), nullptr);
  EXPECT_EQ(palette->CurrentGameSystem, nullptr);
  // Unloading writes the tabs: "Town" came into being during the load and holds no characters, so
  // it is saved with an empty object.
  EXPECT_EQ(json::parse(Get("SystemTabs.json")), json::parse(R"({"Town": {"characters": {}}})"));
  Step(2);
}

TEST_F(PlacementTest, ARecordWithoutAPositionStandsAtTheDefaultSpotOnTheFloor) {
  auto* hub = MakeHub("Town");
  engine::SceneObject* floor = world().CreateObject("Ground", &hub->Owner());
  floor->transform().SetPosition({0, -3, -1});
  floor->AddComponent<engine::BoxCollider2D>()->SetSize({40, 2});
  hub->mainGround = floor->AddComponent<Core::Entities::IEMainGround>();
  hub->Camera->transform().SetPosition({4, 0, -50});
  auto tab = ISystemTab::GetSystemTab(hub);
  // Two ways to lack a position: "g1" has a state without one, "g2" has an empty record. Both must
  // land at the same spot.
  tab->characters = json::parse(R"({"g1": {"CharacterState": {"name": "Stand"}}, "g2": {}})");
  CharacterDatabase database(nullptr);
  for (const char* guid : {"g1", "g2"}) {
    auto* kid = MakeCharacter(guid, guid);
    kid->Owner().SetActive(false);
    database.PutCharacterInCache(guid, kid);
  }
  auto placed = tab->ApplyPlacement(&database);
  ASSERT_EQ(placed.size(), 2u);
  for (auto* kid : placed) {
    engine::Vec3 p = kid->transform().Position();
    // The x of 4 comes from the camera, not from the floor at 0.
    EXPECT_NEAR(p.x, 4, 1e-4) << "in the middle of the view";
    EXPECT_NEAR(kid->Bottom(), hub->mainGround->Top(), 1e-3) << "standing on the floor";
    EXPECT_FALSE(std::isnan(p.y));
  }
  EXPECT_TRUE(LogHas("g1: its scene state holds no position; placed at the scene's default spot"));
}

}  // namespace
}  // namespace palette_test
