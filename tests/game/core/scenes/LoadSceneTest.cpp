/*
 * Tests the up and down buttons that move the player between the scenes of one location.
 * OnSceneLoad looks the scene up in the shell's catalogue and stores the location with its first
 * and last scene; ShowButton then compares the active scene with these to decide which buttons to
 * show. OnButtonTap moves by the given offset in the list and starts a load through the shell, so
 * the tests that tap also need a SceneBuilder. The names come from the test bundle's catalogue and
 * must stay in step with it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "SceneBuilderFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/LoadScene.h"
#include "game/progression/GameSceneDataAsset.h"

namespace loader_test {
namespace {

// Floor buttons beside a shell whose catalogue holds the location A, B, C of Home, two Clinic
// locations that both list "Ward", and the one-scene location "Single".
class FloorButtonsTest : public SceneBuilderTest {
 protected:
  void SetUp() override {
    SceneBuilderTest::SetUp();
    // The shell and the buttons are kept across scene changes, since a test that really loads a
    // floor still uses both afterwards.
    engine::SceneObject* shellObject = Persistent("Shell");
    shell = shellObject->AddComponent<GameManager_2>();
    shell->gameSceneData = bundle->Load<GameSceneDataAsset>("Data/FloorCatalogue");
    ASSERT_NE(shell->gameSceneData.Get(), nullptr);
    engine::SceneObject* object = Persistent("Floors");
    floors = object->AddComponent<::LoadScene>();
    floors->bgImage = world().CreateObject("Panel", object)->AddComponent<engine::Image>();
    floors->upButton = world().CreateObject("Up", object)->AddComponent<engine::Button>();
    floors->downButton = world().CreateObject("Down", object)->AddComponent<engine::Button>();
  }

  // Makes the named scene the active one, as a finished load leaves it.
  void ShowScene(const char* name) { world().SetActiveScene(&world().CreateScene(name)); }

  bool PanelShown() const { return floors->bgImage->Owner().ActiveSelf(); }
  bool UpShown() const { return floors->upButton->Owner().ActiveSelf(); }
  bool DownShown() const { return floors->downButton->Owner().ActiveSelf(); }

  GameManager_2* shell = nullptr;
  ::LoadScene* floors = nullptr;
};

TEST_F(FloorButtonsTest, OneInstancePerWorldADuplicateRemovesItsObject) {
  EXPECT_EQ(::LoadScene::Instance(), floors);
  // The Ref turns false once its object is destroyed, so it can be checked after the step, where a
  // raw pointer would dangle.
  engine::Ref<engine::SceneObject> second = world().CreateObject("Floors2");
  second->AddComponent<::LoadScene>();
  Step();
  EXPECT_FALSE(second);
  EXPECT_EQ(::LoadScene::Instance(), floors);
  // Destroying the world also clears the static instance. The fixture's pointers into that world
  // dangle from here on and must not be followed.
  world_.reset();
  EXPECT_EQ(::LoadScene::Instance(), nullptr);
}

TEST_F(FloorButtonsTest, ButtonsShowByThePlaceOfTheSceneInItsLocation) {
  struct Case {
    const char* scene;
    bool show;
    bool panel, up, down;
  };
  // In the list A, B, C the first floor has only up, the middle one both and the last only down. A
  // location with a single scene shows the panel without buttons, and a scene in no location shows
  // nothing. The rows share one world, so each also checks that what the row before showed is
  // undone.
  const std::vector<Case> cases = {
      {"LoaderFloorA", true, true, true, false},  {"LoaderFloorB", true, true, true, true},
      {"LoaderFloorC", true, true, false, true},  {"LoaderFloorB", false, false, false, false},
      {"Single", true, true, false, false},       {"Elsewhere", true, false, false, false},
      {"HomeScreen01", true, false, false, false}};
  for (const Case& c : cases) {
    ShowScene(c.scene);
    floors->OnSceneLoad(IslandNames::Home, c.scene);
    floors->ShowButton(c.show);
    EXPECT_EQ(PanelShown(), c.panel) << c.scene << " show " << c.show;
    EXPECT_EQ(UpShown(), c.up) << c.scene << " show " << c.show;
    EXPECT_EQ(DownShown(), c.down) << c.scene << " show " << c.show;
  }
}

TEST_F(FloorButtonsTest, MenusNeverShowButtonsEvenInALocation) {
  for (const char* menu : {"SplashScreenWithVideo", "Level Selection Scene", "HomeScreen01", "MiniGameSelectionScreen",
                           "PreSelectionScreen"}) {
    // The stored location is a middle floor, which would show both buttons, so it is the name of
    // the active menu scene that hides them.
    floors->OnSceneLoad(IslandNames::Home, "LoaderFloorB");
    ASSERT_TRUE(floors->isMultipleScenes);
    ShowScene(menu);
    floors->ShowButton(true);
    EXPECT_FALSE(PanelShown()) << menu;
    EXPECT_FALSE(UpShown()) << menu;
    EXPECT_FALSE(DownShown()) << menu;
  }
}

// Both Clinic locations list Ward, and the one that runs from Lobby to Lab is kept. The later
// lookup with Garden finds nothing and also drops this earlier match.
TEST_F(FloorButtonsTest, TheLastMatchingLocationWins) {
  floors->OnSceneLoad(IslandNames::Clinic, "Ward");
  ASSERT_TRUE(floors->location.has_value());
  EXPECT_EQ(floors->islandName(), IslandNames::Clinic);
  EXPECT_EQ(floors->firstScene, "Lobby");
  EXPECT_EQ(floors->lastScene, "Lab");
  ShowScene("Ward");
  floors->ShowButton(true);
  EXPECT_TRUE(UpShown());
  EXPECT_TRUE(DownShown()) << "Ward is in the middle of the second list";

  floors->OnSceneLoad(IslandNames::Garden, "Ward");
  EXPECT_FALSE(floors->isMultipleScenes) << "only locations of the same world match";
  EXPECT_FALSE(floors->location.has_value());
}

TEST_F(FloorButtonsTest, UpOnTheFirstFloorLoadsTheNextAndBackLeadsToTheLevelSelection) {
  SceneBuilder* loader = MakeLoader();
  ShowScene("LoaderFloorA");
  floors->OnSceneLoad(IslandNames::Home, "LoaderFloorA");
  // The click carries its argument as text: "1" reaches OnButtonTap as 1, which moves from index
  // 0, LoaderFloorA, to index 1, LoaderFloorB.
  floors->upButton->clickMessages.push_back({engine::Ref<engine::SceneObject>(&floors->Owner()), "OnButtonTap", "1"});
  ASSERT_TRUE(floors->upButton->Click());

  EXPECT_EQ(floors->sceneId, "LoaderFloorB");
  EXPECT_EQ(floors->sceneName, "LoaderFloorB");
  ASSERT_TRUE(loader->IsSceneLoading());
  // The new floor lies on three entries, with the level selection directly below it. Back
  // therefore goes to that menu and not to the floor the player came from.
  ASSERT_EQ(shell->HistoryCount(), 4);
  auto [top, config] = shell->historyS().Peek();
  EXPECT_EQ(top, "LoaderFloorB");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ(config->dump(),
            R"({"playMode":true,"sceneId":"LoaderFloorB","worldName":"Home","nextSceneType":"GAME_SCENE"})");
  // The loader takes over the configuration when its routine ends, so this waits for the whole
  // load and not just for the scene change.
  ASSERT_TRUE(StepUntil([&] { return loader->currentConfigData == config; }));
  EXPECT_EQ(world().ActiveScene()->Name(), "LoaderFloorB");

  shell->OnBack();
  EXPECT_EQ(shell->HistoryCount(), 3);
  EXPECT_EQ(shell->historyS().Peek().first, "Level Selection Scene");
}

TEST_F(FloorButtonsTest, TapsOutsideTheListDoNothing) {
  SceneBuilder* loader = MakeLoader();
  ShowScene("LoaderFloorA");
  floors->OnSceneLoad(IslandNames::Home, "LoaderFloorA");
  // LoaderFloorA has index 0, so -1 points before the start of the list and the tap is dropped.
  floors->OnButtonTap(-1);
  EXPECT_FALSE(loader->IsSceneLoading());
  EXPECT_EQ(floors->sceneName, "");
  // Off the list with no floor change before: nothing either.
  ShowScene("Elsewhere");
  // The active scene is not in the stored list, so there is no index to count from. A not-found
  // index of -1 plus 1 would give 0 and wrongly load the first floor.
  floors->OnButtonTap(1);
  EXPECT_FALSE(loader->IsSceneLoading());
}

TEST_F(FloorButtonsTest, ThePanelSlidesAFifthOfTheWayEachStepOnA1080HighScreen) {
  floors->OnSceneLoad(IslandNames::Home, "Elsewhere");
  EXPECT_FLOAT_EQ(floors->startY, 36.72f);
  EXPECT_FLOAT_EQ(floors->endY, 385.56f);
  engine::Transform& panel = floors->bgImage->transform();
  panel.SetPosition({100, 36.72f, 2});

  floors->StartRoutine(floors->UpdateBtnPosition(true));
  // The way is 385.56 - 36.72 = 348.84, so the first fifth brings y to about 106.49. The next step
  // covers a fifth of what is left, leaving 0.8 * 0.8 = 0.64 of the way and y at about 162.30.
  EXPECT_NEAR(panel.Position().y, 36.72f + 0.2f * (385.56f - 36.72f), 1e-3) << "the first step moves at once";
  EXPECT_TRUE(LogHas("Floor buttons panel: "));
  Step();
  EXPECT_NEAR(panel.Position().y, 385.56f - 0.64f * (385.56f - 36.72f), 1e-3);
  Step(60);
  // Fifths alone would leave about 0.0003 after 62 steps, yet the panel has to compare equal to
  // the target. Its x and z stay as they were set.
  EXPECT_EQ(panel.Position(), (engine::Vec3{100, 385.56f, 2}));

  floors->StartRoutine(floors->UpdateBtnPosition(false));
  Step(60);
  EXPECT_EQ(panel.Position(), (engine::Vec3{100, 36.72f, 2}));
}

}  // namespace
}  // namespace loader_test
