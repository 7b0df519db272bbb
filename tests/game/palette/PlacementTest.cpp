#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "PaletteFixture.h"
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
  tab->characters = json::parse(R"({"g1": {"pos": [1, 2, 3]}, "missing": {}})");
  CharacterDatabase database(nullptr);
  auto* kid = MakeCharacter("Kid", "g1");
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
  EXPECT_EQ(json::parse(Get("SystemTabs.json")), json::parse(R"({"Town": {"characters": {}}})"));
  Step(2);
}

}  // namespace
}  // namespace palette_test
