/*
 * Checks the search for a way from scene to scene through menu tiles, and the script command "open
 * scene" that walks it. The first two tests run FindTileWay on scenes from FakeScenes, which turns
 * short tile lists into scene JSON, and compare the steps or the error text. The last one plays
 * scripts on the shipped content and collects the lines the runner says, to check the way it
 * announces and the scene it ends in.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/ScriptRunner.h"
#include "app/lib/TileWay.h"
#include "engine/core/SceneSource.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace {

using runner::FindTileWay;
using runner::TileStep;

// Scene files held in memory: each scene a list of (object path, tile type, scene it opens).
class FakeScenes : public engine::SceneSource {
 public:
  // The tests fill this by position, so the order of the fields matters: {"Tile", "Button",
  // "Room"} sets name, type and opens, and leaves active true.
  struct Tile {
    std::string name;
    std::string type = "SceneSelectionItem";
    std::string opens;
    bool active = true;
  };
  // std::less<> lets find() and contains() take a string_view without building a string first.
  std::map<std::string, std::vector<Tile>, std::less<>> scenes;

  bool HasScene(std::string_view name) const override { return scenes.contains(name); }
  // These scenes are known by name only, so there is no build index to give and no name to find by
  // one.
  int SceneBuildIndex(std::string_view) const override { return -1; }
  const std::string* SceneNameAt(int) const override { return nullptr; }
  std::shared_ptr<const nlohmann::json> ReadScene(std::string_view name) const override {
    auto found = scenes.find(name);
    if (found == scenes.end()) return nullptr;
    // Every tile stands under a menu object, as the shipped menus hold theirs.
    nlohmann::json children = nlohmann::json::array();
    // The depth of the braces decides the JSON: a list made only of pairs that begin with a string
    // becomes an object, and the extra level around the components makes them an array.
    for (const Tile& tile : found->second)
      children.push_back({{"name", tile.name},
                          {"active", tile.active},
                          {"components", {{{"type", "BoxCollider2D"}},
                                          {{"type", tile.type}, {"fields", {{"sceneName", tile.opens}}}}}}});
    return std::make_shared<const nlohmann::json>(
        nlohmann::json{{"objects", {{{"name", "Menu"}, {"children", children}}}}});
  }
  std::vector<std::unique_ptr<engine::SceneObject>> BuildSceneObjects(const nlohmann::json&, std::string) override {
    // The search works on the JSON from ReadScene(), so no live objects are needed.
    return {};
  }
};

std::vector<std::string> Tiles(const std::vector<TileStep>& way) {
  std::vector<std::string> out;
  // Writes a step as "scene:tile>opens", for example "Home:Menu/ToMenuB>MenuB", so a failed
  // comparison can be read at a glance.
  for (const TileStep& step : way) out.push_back(step.scene + ":" + step.tile + ">" + step.opens);
  return out;
}

TEST(TileWayTest, TakesTheFewestTapsAndAmongThoseTheTilesInFileOrder) {
  FakeScenes content;
  // Room is three taps away through MenuA and Hall but two through MenuB. ToMenuA stands first in
  // Home, so a search that simply followed the first tile would return the longer way.
  content.scenes = {
      {"Home", {{"ToMenuA", "WorldSelectionItem", "MenuA"}, {"ToMenuB", "WorldSelectionItem", "MenuB"}}},
      {"MenuA", {{"ToHall", "SceneSelectionItem", "Hall"}}},
      {"MenuB", {{"ToRoom", "SceneSelectionItem", "Room"}}},
      {"Hall", {{"ToRoom", "SceneSelectionItem", "Room"}}},
      {"Room", {}},
  };
  std::string error;
  auto way = FindTileWay(content, "Home", "Room", error);
  ASSERT_TRUE(way) << error;
  EXPECT_EQ(Tiles(*way), (std::vector<std::string>{"Home:Menu/ToMenuB>MenuB", "MenuB:Menu/ToRoom>Room"}));
  way = FindTileWay(content, "Home", "Hall", error);
  ASSERT_TRUE(way) << error;
  EXPECT_EQ(Tiles(*way), (std::vector<std::string>{"Home:Menu/ToMenuA>MenuA", "MenuA:Menu/ToHall>Hall"}));
  // The description names a tile by the last part of its path: "Menu/ToMenuA" is said as
  // "ToMenuA".
  EXPECT_EQ(runner::DescribeWay("Home", *way), "Home > ToMenuA > MenuA > ToHall > Hall");
  way = FindTileWay(content, "Room", "Room", error);
  ASSERT_TRUE(way);
  // An empty way is a success and differs from the empty optional that reports a failure.
  EXPECT_TRUE(way->empty()) << "already there: no tap";
}

TEST(TileWayTest, OnlyActiveTilesOfTheShellOpeningKnownScenesLeadOn) {
  struct Case {
    const char* what;
    FakeScenes::Tile tile;
  };
  for (const Case& c : {Case{"an inactive tile", {"Tile", "SceneSelectionItem", "Room", false}},
                        Case{"a button that is no tile", {"Tile", "Button", "Room"}},
                        Case{"a tile opening a scene the content lacks", {"Tile", "SceneSelectionItem", "Nowhere"}}}) {
    SCOPED_TRACE(c.what);
    FakeScenes content;
    // Beside the tile under test stands a good one to Side. Its name in the error shows that the
    // search did run and passed over only the other tile.
    content.scenes = {{"Home", {c.tile, {"Other", "SceneSelectionItem", "Side"}}}, {"Side", {}}, {"Room", {}}};
    std::string error;
    EXPECT_FALSE(FindTileWay(content, "Home", "Room", error));
    EXPECT_EQ(error, "no way through the tiles leads from 'Home' to 'Room' (the tiles reach 'Side'); go back first");
  }
  FakeScenes content;
  content.scenes = {{"Home", {}}};
  std::string error;
  EXPECT_FALSE(FindTileWay(content, "Home", "Attic", error));
  EXPECT_EQ(error, "there is no scene 'Attic' in the content");
}

// The command on the shipped pack: it says the way it takes, taps along it and ends in the scene.
TEST(TileWayTest, OpenSceneWalksTheShippedTilesAndSaysWhichWay) {
  auto world = shipped_pack::Start();
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  // Never cleared between plays, so said() also finds lines from earlier scripts.
  std::vector<std::string> account;
  auto play = [&](const std::string& text) {
    auto parsed = runner::ParsePlayScript(text);
    EXPECT_FALSE(parsed.error) << text;
    // The device and the player are new for each script while the world carries on, so a script
    // starts in the scene where the last one ended.
    runner::EngineDevice device(*world);
    runner::ScriptRunner player(*world, device, world->Files().DataRoot(),
                                [&](std::string_view line) { account.emplace_back(line); });
    // The result is the first failing command, so ASSERT_FALSE(play(...)) means that the whole
    // script passed.
    return player.Run(parsed.commands);
  };
  auto said = [&](const std::string& line) { return std::find(account.begin(), account.end(), line) != account.end(); };

  ASSERT_FALSE(play("expect scene HomeScreen01\nopen scene Home_Kitchen"));
  EXPECT_EQ(world->ActiveScene()->Name(), "Home_Kitchen");
  EXPECT_TRUE(said("the way: HomeScreen01 > Tile_Home > Level Selection Scene > Tile_Attic > Home_Floor2 > "
                   "Tile_Kitchen > Home_Kitchen"));
  ASSERT_FALSE(play("open scene Home_Kitchen"));
  EXPECT_TRUE(said("already in 'Home_Kitchen'"));

  // The way is searched before anything is tapped, so a target out of reach leaves the player
  // where he was.
  auto failed = play("open scene Home_Den");
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->message, "no way through the tiles leads from 'Home_Kitchen' to 'Home_Den' (the tiles reach "
                             "'Home_CreatorCorner'); go back first");
  EXPECT_EQ(world->ActiveScene()->Name(), "Home_Kitchen") << "no tap was made";
  // "back" is a command of its own that the tile search does not use. Once it has led to
  // Home_Floor2, the tiles do reach Home_Den.
  ASSERT_FALSE(play("back\nexpect scene Home_Floor2\nopen scene Home_Den"));
  EXPECT_EQ(world->ActiveScene()->Name(), "Home_Den");
}

}  // namespace
