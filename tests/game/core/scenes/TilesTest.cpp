/*
 * Checks the tiles that open scenes and worlds: which pointers they accept, what they ask the
 * shell to open and which analytics they send. The fixture builds a hub, and AddTile places a
 * configured tile on it; tests then tap through the hub's input or call OnTap directly. Results
 * are read from the top of the shell's history and from the recorded events. Both last for the
 * whole test, so event counts add up, and an opened entry is popped before the next tap is judged.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/HubWorld.h"
#include "engine/services/Analytics.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/IONextScene.h"
#include "game/core/scenes/IOPreviousScene.h"
#include "game/core/scenes/SceneSelectionItem.h"
#include "game/core/scenes/WorldSelectionItem.h"

namespace {

using Core::Enitites::SceneSelectionItem;
using Core::Enitites::WorldSelectionItem;
using hub_test::kCentre;

// Lies behind the tiles: never takes a pointer, counts the taps passed on to it.
class TapProbe : public hub_test::HubProbe {
 public:
  int taps = 0;
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  // Claims the tap, so a count above zero means that whatever lay in front had let it through.
  bool OnTap(engine::Vec2, int) override {
    ++taps;
    return true;
  }
};

class TilesTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    shell = GameManager_2::Instance();
  }

  // The scene the shell was last asked to open, and its configuration.
  std::string OpenedScene() { return shell->historyS().Peek().first; }
  std::string OpenedConfiguration() {
    SceneConfig config = shell->historyS().Peek().second;
    return config ? config->dump() : "<none>";
  }

  // A tile at the point, its fields set before it is created, bound to the hub.
  template <class T>
  T* AddTile(engine::Vec3 position, std::function<void(T&)> setup = {}) {
    engine::SceneObject* object = world().CreateObject("Tile", &hub->Owner());
    // Kept inactive while the fields are filled in, because a tile reads its scene name when it
    // comes up and would otherwise find it empty.
    object->SetActive(false);
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>();
    T* tile = object->AddComponent<T>();
    if (setup) setup(*tile);
    object->SetActive(true);
    // Binding comes last, when the tile is configured and active, since the hub initialises it
    // from those fields.
    tile->SetISystem(hub);
    return tile;
  }

  SceneSelectionItem* AddSceneTile(IslandNames island, std::string sceneID) {
    return AddTile<SceneSelectionItem>({0, 0, -5}, [&](SceneSelectionItem& t) {
      t.sceneName = "Second";
      t.sceneID = sceneID;
      t._islandName = island;
    });
  }

  std::vector<const engine::AnalyticsEvent*> Sent(std::string_view name) {
    return world().System<engine::AnalyticsService>().EventsNamed(name);
  }
  GameManager_2* shell = nullptr;

  // Works for text parameters only: std::get throws if the value has another type. An absent
  // parameter gives "<missing>", so the comparison fails with a clear text.
  static std::string Param(const engine::AnalyticsEvent& e, std::string_view name) {
    for (const auto& p : e.params)
      if (p.name == name) return std::get<std::string>(p.value);
    return "<missing>";
  }
};

TEST_F(TilesTest, TheFirstFingerAndTheMouseOpenASecondFingerIsPassedOn) {
  TapProbe* below = world().CreateObject("Below", &hub->Owner())->AddComponent<TapProbe>();
  below->Owner().AddComponent<engine::BoxCollider2D>();
  // The tiles stand at z = -5, in front of this probe at z = 5, so the probe sees only taps that a
  // tile has declined.
  below->Owner().transform().SetPosition({0, 0, 5});
  below->SetISystem(hub);
  AddSceneTile(IslandNames::Garden, "G2");

  // The tile never takes the pointer: the press goes on to the background.
  Press(0, kCentre);
  Step();
  EXPECT_EQ(hub->iInputSystem()->GetPointerEventListener(0), hub->ScrollingListner());
  Release(0, kCentre);
  Step();
  EXPECT_EQ(Sent("Scene_Opened").size(), 1u);
  EXPECT_EQ(OpenedScene(), "Second");

  // Removes the entry just opened; otherwise the next check would find "Second" on top even if the
  // following tap did nothing.
  shell->historyS().Pop();
  // Pointer id -1 is the mouse, 0 the first finger and 1 the second finger.
  Tap(kCentre, -1);
  Step();
  EXPECT_EQ(Sent("Scene_Opened").size(), 2u);
  EXPECT_EQ(below->taps, 0);

  EXPECT_EQ(OpenedScene(), "Second");

  shell->historyS().Pop();
  Tap(kCentre, 1);
  Step();
  EXPECT_EQ(Sent("Scene_Opened").size(), 2u);
  // The earlier entry was popped, so "Second" on top could only come from this tap. The unchanged
  // event count and the probe's count of one confirm that the tile declined it.
  EXPECT_NE(OpenedScene(), "Second");
  EXPECT_EQ(below->taps, 1);
  EXPECT_TRUE(LogHas("pointerid :: 1"));
}

TEST_F(TilesTest, TheSceneTileNamesTheWorldAndTheMenuItOpensFrom) {
  SceneSelectionItem* tile = AddSceneTile(IslandNames::Garden, "G2");
  // The scene type is static and is read when the tile is tapped, so it has to be set first. It
  // becomes the prefix of the SceneSelection value, while the island's name is the prefix of
  // scene_id.
  GameManager_2::SetCurrentSceneType(SceneType::SCENE_SELECTION);
  EXPECT_TRUE(tile->OnTap({0, 0}, 0));
  auto events = Sent("Scene_Opened");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Param(*events[0], "scene_id"), "Garden_G2");
  EXPECT_EQ(Param(*events[0], "SceneSelection"), "SCENE_SELECTION_G2");
}

TEST_F(TilesTest, TheSceneTileOpensAPlayConfigurationInKeyOrder) {
  ASSERT_TRUE(AddSceneTile(IslandNames::Garden, "G2")->OnTap({0, 0}, 0));
  EXPECT_EQ(OpenedConfiguration(),
            R"({"playMode":true,"sceneId":"G2","bundleName":"Bundle_1","worldName":"Garden","nextSceneType":"GAME_SCENE"})");
  shell->historyS().Pop();
  // Both tiles stand at the same point, which is harmless because OnTap is called directly and no
  // hit test takes place. This island adds one more flag at the end of the configuration.
  ASSERT_TRUE(AddSceneTile(IslandNames::CharacterCreator, "CC")->OnTap({0, 0}, 0));
  EXPECT_EQ(OpenedConfiguration(),
            R"({"playMode":true,"sceneId":"CC","bundleName":"Bundle_1","worldName":"CharacterCreator",)"
            R"("nextSceneType":"GAME_SCENE","CharacterCreator":true})");
}

TEST_F(TilesTest, ASceneTileWhoseSceneIsNotInTheBuildHidesItself) {
  SceneSelectionItem* missing =
      AddTile<SceneSelectionItem>({0, 0, -5}, [](SceneSelectionItem& t) { t.sceneName = "Nowhere"; });
  EXPECT_FALSE(missing->Owner().ActiveSelf());
  EXPECT_TRUE(LogHas("Nowhere Not Added"));
  EXPECT_TRUE(AddSceneTile(IslandNames::Garden, "G2")->Owner().ActiveSelf());
  // The hidden tile shares this point with the visible one; a single event shows that only the
  // visible tile answered.
  Tap(kCentre);
  Step();
  EXPECT_EQ(Sent("Scene_Opened").size(), 1u);
}

// The name serves three purposes: the test's suffix, its printed form and the world_id expected in
// the analytics event.
struct WorldCase {
  const char* name;
  IslandNames island;
  const char* configuration;
};
// GoogleTest finds this by its name and prints it for a failing case; without it the struct would
// appear as raw bytes.
void PrintTo(const WorldCase& c, std::ostream* os) { *os << c.name; }

class WorldTileTest : public TilesTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldTileTest, OpensItsWorld) {
  const WorldCase& c = GetParam();
  WorldSelectionItem* tile = AddTile<WorldSelectionItem>({0, 0, -5}, [&](WorldSelectionItem& t) {
    t.sceneName = "Second";
    t._islandName = c.island;
  });
  // The tile carries the island over from _islandName, the field set in the setup, while it comes
  // up.
  EXPECT_EQ(tile->islandName, c.island);
  // The refused tap comes first, so the single World_Open event counted at the end also proves
  // that it sent nothing.
  EXPECT_FALSE(tile->OnTap({0, 0}, 1));
  EXPECT_NE(OpenedScene(), "Second");
  EXPECT_TRUE(tile->OnTap({0, 0}, -1));
  EXPECT_EQ(OpenedScene(), "Second");
  EXPECT_EQ(OpenedConfiguration(), c.configuration);
  auto events = Sent("World_Open");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(Param(*events[0], "world_id"), c.name);
}

// The last argument turns each case's name into a test name, so the names must be unique and
// contain only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, WorldTileTest,
    ::testing::Values(WorldCase{"SceneCreator", IslandNames::SceneCreator, "{}"},
                      WorldCase{"CharacterCreator", IslandNames::CharacterCreator,
                                R"({"CharacterCreator":true,"sceneId":"CharacterCreator","nextSceneType":"GAME_SCENE"})"},
                      WorldCase{"Garden", IslandNames::Garden,
                                R"({"nextSceneType":"SCENE_SELECTION","worldName":"Garden","bundleName":"Bundle_1"})"}),
    [](const ::testing::TestParamInfo<WorldCase>& info) { return std::string(info.param.name); });

TEST_F(TilesTest, AWorldTileWithoutASceneNameFailsItsInitialisation) {
  WorldSelectionItem* tile = AddTile<WorldSelectionItem>({0, 0, -5}, [](WorldSelectionItem& t) {
    t._islandName = IslandNames::Beach;
  });
  EXPECT_TRUE(LogHas("SceneName not Passed"));
  // Initialising the tile again gives the failure as a return value; the log line above comes from
  // the first attempt, made while the tile was added.
  EXPECT_FALSE(hub->InitIEntity(tile));
  // The hub went on: the tile is registered all the same, but refuses taps.
  EXPECT_EQ(hub->GetIEntityByInstanceId(tile->GetInstanceID()), tile);
  EXPECT_FALSE(tile->OnTap({0, 0}, 0));
  EXPECT_TRUE(Sent("World_Open").empty());
}

// Both tiles stand in front of the probe. The press passes through them to the scrolling listener,
// but the tap that the release completes must stop at a tile, so the probe counts none.
TEST_F(TilesTest, NextAndPreviousTilesConsumeTapsOnly) {
  TapProbe* below = world().CreateObject("Below", &hub->Owner())->AddComponent<TapProbe>();
  below->Owner().AddComponent<engine::BoxCollider2D>();
  below->Owner().transform().SetPosition({0, 0, 5});
  below->SetISystem(hub);
  AddTile<Core::Enitites::IONextScene>({0, 0, -5});
  AddTile<Core::Enitites::IOPreviousScene>({0, 0, -4});
  Press(0, kCentre);
  Step();
  EXPECT_EQ(hub->iInputSystem()->GetPointerEventListener(0), hub->ScrollingListner());
  Release(0, kCentre);
  Step();
  EXPECT_EQ(below->taps, 0);
}

}  // namespace
