/*
 * Builds menu tiles under a hub, taps or messages them, and checks which scene the shell receives,
 * with which configuration and which analytics event. The shell's history is the main evidence:
 * its top entry pairs a scene name with a JSON configuration, and its count shows whether repeated
 * taps loaded a scene twice. Tiles are configured while inactive, switched on, and then given the
 * hub. Level-gated tiles also need the player's progress store open before they are made.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Text.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/SceneSelectionItem.h"
#include "game/core/scenes/WorldSelectionItem.h"
#include "game/progression/BrindlewoodSelectionItem.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/IconLoader.h"
#include "game/progression/LoadSceneOnTap.h"
#include "game/progression/PreSelectionScreen.h"
#include "game/progression/SceneSelectionScreen.h"
#include "game/progression/WorldSelectionScreen.h"
#include "support/HubWorld.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

using Common::Scripts::Base::Core::Other::PreSelectionScreen;
using Common::Scripts::Base::Core::Other::SceneSelectionScreen;

// A hub with the shell, and the menu tiles under it.
class MenusTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    shell = GameManager_2::Instance();
  }

  // The setup callback runs while the object is inactive, so names, levels and child objects are
  // in place before the tile is switched on. The hub is handed over last. Without a parent the
  // tile goes directly under the hub, and its object is named "Tile", a name that a message can
  // use to find it.
  template <class T>
  T* AddTile(std::function<void(T&)> setup = {}, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = world().CreateObject("Tile", parent ? parent : &hub->Owner());
    object->SetActive(false);
    object->AddComponent<engine::BoxCollider2D>();
    T* tile = object->AddComponent<T>();
    if (setup) setup(*tile);
    object->SetActive(true);
    tile->SetISystem(hub);
    return tile;
  }

  std::string OpenedScene() { return shell->HistoryCount() ? shell->historyS().Peek().first : "<none>"; }
  std::string OpenedConfiguration() {
    SceneConfig config = shell->historyS().Peek().second;
    return config ? config->dump() : "<none>";
  }
  // Pops a copy, so the shell keeps its own entries. Each popped name goes in front of the text:
  // popping C, B, A gives "C", then "B > C", then "A > B > C", which reads oldest first.
  std::string History() {
    std::string out;
    SceneStack copy = shell->historyS();
    while (copy.Count() > 0) out = copy.Pop().first + (out.empty() ? "" : " > ") + out;
    return out;
  }
  size_t Sent(std::string_view name) { return world().System<engine::AnalyticsService>().EventsNamed(name).size(); }

  GameManager_2* shell = nullptr;
};

TEST_F(MenusTest, EachPreSelectionTileOpensItsSceneWithItsOwnConfiguration) {
  struct Case {
    const char* scene;
    const char* configuration;
  };
  const Case cases[] = {
      {"MiniGameSelectionScreen", R"({"sceneId":"MiniGameSelectionScreen","nextSceneType":"MINI_GAME"})"},
      {"TwoLeggedCC", R"({"playMode":true,"sceneId":"TwoLeggedCC","nextSceneType":"GAME_SCENE"})"},
      {"Level Selection Scene", R"({"sceneId":"Level Selection Scene","nextSceneType":"SCENE_SELECTION"})"},
      {"Second", "{}"},
  };
  // The configurations are compared as text, so the order of the keys counts as well as their
  // values. "Second" has no special configuration here and yields an empty object.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    auto* tile = AddTile<PreSelectionScreen>([&](PreSelectionScreen& t) { t.sceneName = c.scene; });
    EXPECT_EQ(tile->BuildConfiguration()->dump(), c.configuration);
  }
}

TEST_F(MenusTest, APreSelectionTileRefusesASecondFingerAndOpensWithTheFirst) {
  // The scene type must be set before the tap, because the analytics parameter checked at the end
  // is this type, an underscore and the scene's name.
  GameManager_2::SetCurrentSceneType(SceneType::PRE_SCENE_SELECTION);
  auto* tile = AddTile<PreSelectionScreen>([](PreSelectionScreen& t) { t.sceneName = "Level Selection Scene"; });
  // The second argument is the pointer id. Id 1 is logged and must neither open the scene nor send
  // an event.
  EXPECT_FALSE(tile->OnTap({0, 0}, 1));
  EXPECT_TRUE(LogHas("pointerid :: 1"));
  EXPECT_NE(OpenedScene(), "Level Selection Scene");
  EXPECT_EQ(Sent("Scene_Opened"), 0u);
  // The tile never takes the pointer: a real tap reaches it through the hub.
  Tap(hub_test::kCentre);
  Step();
  EXPECT_EQ(OpenedScene(), "Level Selection Scene");
  EXPECT_EQ(OpenedConfiguration(), R"({"sceneId":"Level Selection Scene","nextSceneType":"SCENE_SELECTION"})");
  auto events = world().System<engine::AnalyticsService>().EventsNamed("Scene_Opened");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(std::get<std::string>(events[0]->params.at(0).value), "PRE_SCENE_SELECTION_Level Selection Scene");
}

TEST_F(MenusTest, TheSceneSelectionBackdropTapsATileOnAButtonsBehalf) {
  engine::SceneObject* menu = world().CreateObject("Menu", &hub->Owner());
  auto* backdrop = menu->AddComponent<SceneSelectionScreen>();
  auto* tile = AddTile<Core::Enitites::SceneSelectionItem>(
      [](Core::Enitites::SceneSelectionItem& t) {
        t.sceneName = "Second";
        t.sceneID = "S2";
        t._islandName = IslandNames::Garden;
      },
      menu);
  backdrop->SetISystem(hub);
  // Init comes after the tile has been added below the menu, so the backdrop can list it.
  backdrop->Init();
  EXPECT_TRUE(backdrop->IsStatic());
  ASSERT_EQ(backdrop->sceneSelectionItems.size(), 1u);
  engine::MessageArg arg;
  arg.object = &tile->Owner();
  EXPECT_TRUE(backdrop->OnMessage("ChangeScene", arg));
  EXPECT_EQ(OpenedScene(), "Second");
  // A content button names the tile.
  shell->historyS().Pop();
  engine::MessageArg named;
  named.text = "Tile";
  EXPECT_TRUE(backdrop->OnMessage("ChangeScene", named));
  EXPECT_EQ(OpenedScene(), "Second");
  backdrop->ChangeScene(nullptr);
  EXPECT_TRUE(LogHas("ChangeScene was given no scene tile"));
}

TEST_F(MenusTest, TheWorldSelectionHandsItsHubToEveryTileBelowIt) {
  engine::SceneObject* menu = world().CreateObject("Worlds", &hub->Owner());
  engine::SceneObject* a = world().CreateObject("A", menu);
  a->SetActive(false);
  auto* worldTile = a->AddComponent<Core::Enitites::WorldSelectionItem>();
  worldTile->sceneName = "Second";
  a->SetActive(true);
  auto* sceneTile = world().CreateObject("B", menu)->AddComponent<Core::Enitites::SceneSelectionItem>();
  // The screen is added after both tiles and then given a step. This test never sets a hub on the
  // tiles itself, so the hub they report must have come from the screen.
  menu->AddComponent<WorldSelectionScreen>();
  Step();
  EXPECT_EQ(worldTile->GetISystem(), hub);
  EXPECT_EQ(sceneTile->GetISystem(), hub);
}

// The own world's tile opens from unlockedAtLevel on; the level is read when the tile is made.
class WorldGateTest : public MenusTest {
 protected:
  // The store is opened here, before a test makes its tile, because a tile that is already made
  // doesn't pick up a later level.
  void SetUp() override {
    MenusTest::SetUp();
    store = world().CreateObject("Progress")->AddComponent<CatDataManager>();
    ASSERT_TRUE(store->Open(progress_test::kShipped));
  }
  // The frame carries the sprite that a locked tile greys, which is why the tile gets a parent of
  // its own. The "Locked" panel and the label are created inside the setup callback, so they exist
  // by the time the tile is switched on.
  BrindlewoodSelectionItem* MakeGateTile(int level) {
    engine::SceneObject* parent = world().CreateObject("Frame", &hub->Owner());
    parent->AddComponent<engine::SpriteRenderer>();
    return AddTile<BrindlewoodSelectionItem>(
        [&](BrindlewoodSelectionItem& t) {
          world().CreateObject("Locked", &t.Owner());
          world().CreateObject("Label", &t.Owner())->AddComponent<engine::Text>();
          t.sceneName = "Second";
          t.unlockedAtLevel = level;
          t.delay = 1;
        },
        parent);
  }
  CatDataManager* store = nullptr;
};

TEST_F(WorldGateTest, BelowItsLevelTheTileIsGreyedSaysWhenItOpensAndIgnoresTaps) {
  // The shipped player starts at level 1.
  BrindlewoodSelectionItem* tile = MakeGateTile(2);
  EXPECT_FALSE(tile->isUnlocked);
  EXPECT_TRUE(tile->lockedPanel->ActiveSelf());
  // Passing true includes inactive objects in the search; the open tile further down hides its
  // label, and the same lookup still has to find it there.
  EXPECT_EQ(tile->Owner().GetComponentInChildren<engine::Text>(true)->text, "Unlocked At \nLevel 2");
  const engine::Color grey = tile->Owner().Parent()->GetComponent<engine::SpriteRenderer>()->color;
  EXPECT_FLOAT_EQ(grey.r, 0.7176471f);
  EXPECT_FALSE(tile->OnTap({0, 0}, 0));
  // Two seconds is twice the tile's delay of 1, so a load started by the refused tap would have
  // shown up by now.
  world().StepSeconds(2);
  EXPECT_NE(OpenedScene(), "Second");
  // Reaching the level does not change the tile already made; the next one opens.
  ASSERT_TRUE(store->UpdateExperience(70));
  EXPECT_FALSE(tile->isUnlocked);
  BrindlewoodSelectionItem* next = MakeGateTile(2);
  EXPECT_TRUE(next->isUnlocked);
  EXPECT_FALSE(next->lockedPanel->ActiveSelf());
  EXPECT_FALSE(next->Owner().GetComponentInChildren<engine::Text>(true)->Owner().ActiveSelf());
}

TEST_F(WorldGateTest, AnOpenTileLoadsAfterItsDelayOnceWhateverTheTaps) {
  BrindlewoodSelectionItem* tile = MakeGateTile(1);
  const int before = shell->HistoryCount();
  EXPECT_FALSE(tile->OnTap({0, 0}, 0)) << "the tile never consumes a tap";
  tile->OnTap({0, 0}, 0);
  // Half a second is short of the delay of 1, so the tile is loading but the history is unchanged.
  // The further 0.6 seconds brings the total to 1.1 and passes it; both taps together add one
  // entry.
  world().StepSeconds(0.5);
  EXPECT_TRUE(tile->Loading());
  EXPECT_EQ(shell->HistoryCount(), before);
  world().StepSeconds(0.6);
  EXPECT_EQ(OpenedScene(), "Second");
  EXPECT_EQ(shell->HistoryCount(), before + 1) << "the scene is on the history once";
  EXPECT_TRUE(LogHas("No scene loader: Second is not loaded")) << "the shell was asked for the scene";
  nlohmann::ordered_json config = *tile->BuildConfiguration();
  EXPECT_EQ(config.dump(),
            R"({"playMode":true,"sceneId":"Second","bundleName":"NONE","worldName":"GAME_PLAY","nextSceneType":"game_play"})");
  // Neither "GAME_PLAY" as a world name nor "game_play" as a scene type is matched by the lookups,
  // so each falls back to its none value.
  EXPECT_EQ(FW_JSONHelper::GetWorldName(config), IslandNames::None);
  EXPECT_EQ(FW_JSONHelper::GetNextSceneType(config), SceneType::NONE);
}

TEST_F(MenusTest, ADoorTileWithoutAnAnimatorOpensAtOnceNamingTheCreatorWorld) {
  auto* creator = AddTile<LoadSceneOnTap>([](LoadSceneOnTap& t) {
    t.sceneName = "Second";
    t.islandName = IslandNames::CharacterCreator;
  });
  EXPECT_TRUE(creator->OnTap({0, 0}, 0));
  // No time is stepped after the tap, so the scene must be on the history when OnTap returns. With
  // no sceneId set, the configuration uses the scene's name as its id.
  EXPECT_EQ(OpenedScene(), "Second");
  EXPECT_EQ(OpenedConfiguration(), R"({"playMode":true,"sceneId":"Second","worldName":"CharacterCreator",)"
                                   R"("nextSceneType":"GAME_SCENE","CharacterCreator":true})");
  EXPECT_EQ(Sent("Scene_Opened"), 1u);
}

TEST_F(MenusTest, AnAnimatedDoorTileLoadsOnceAfterItsAnimationWhateverTheTaps) {
  auto* animated = AddTile<LoadSceneOnTap>([this](LoadSceneOnTap& t) {
    t.sceneName = "Second";
    t.sceneId = "Door7";
    t.islandName = IslandNames::CharacterCreator;
    t.animator = world().CreateObject("Anim", &t.Owner())->AddComponent<engine::Animator>();
  });
  const int before = shell->HistoryCount();
  EXPECT_TRUE(animated->OnTap({0, 0}, 0));
  EXPECT_TRUE(animated->OnTap({0, 0}, 0));
  // The load falls between 1.9 and 2.1 seconds after the first tap. The second tap is still
  // answered with true, but must not start another load.
  world().StepSeconds(1.9);
  EXPECT_EQ(shell->HistoryCount(), before);
  world().StepSeconds(0.2);
  EXPECT_EQ(shell->HistoryCount(), before + 1) << "two taps, one load";
  // The tile's own sceneId, "Door7", takes the place of the scene name here, and the extra
  // "CharacterCreator" flag of the immediate path is absent.
  EXPECT_EQ(OpenedConfiguration(),
            R"({"playMode":true,"sceneId":"Door7","worldName":"CharacterCreator","nextSceneType":"GAME_SCENE"})");
  EXPECT_EQ(Sent("Scene_Opened"), 0u) << "the animated road sends nothing";
}

TEST_F(MenusTest, ADoorTileToAPreviousSceneRebuildsTheRoadBack) {
  auto* door = AddTile<LoadSceneOnTap>([](LoadSceneOnTap& t) {
    t.sceneName = "Second";
    t.isPreviousScene = true;
  });
  door->OnTap({0, 0}, 0);
  // One tap lays down the whole chain of menu screens beneath the target, so going back from
  // "Second" leads through them in turn.
  EXPECT_EQ(History(), "HomeScreen01 > PreSelectionScreen > Level Selection Scene > Second");
}

TEST(IconLoaderIds, TheIdIsTheDigitsBeforeTheQuestionMark) {
  // The 8 and 99 after the question mark are dropped. In the next address the only digits, 42,
  // come after it, so the id is empty. Without a question mark the whole text is scanned, and
  // digits are gathered even when letters part them: "a1b2c3" gives "123".
  EXPECT_EQ(IconLoader::Convert_Url_to_ID("https://apps.example/app/id1234567?mt=8&x=99"), "1234567");
  EXPECT_EQ(IconLoader::Convert_Url_to_ID("https://apps.example/app/tovik?id=42"), "");
  EXPECT_EQ(IconLoader::Convert_Url_to_ID("a1b2c3"), "123");
}

}  // namespace
