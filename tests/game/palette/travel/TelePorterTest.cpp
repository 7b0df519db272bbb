/*
 * Tests a teleporter that opens while in the camera's view, shrinks a character away and loads
 * another scene, or lets arriving characters grow out of it. A departure runs from
 * OnHandleInteractee through the shrinking and the camera zoom to a new history entry, with the
 * traveller moved to the "Portal" tab. An arrival starts with ApplyPlacement and ends when the
 * travellers stand in the "Floor1" tab. Both take many steps, so the tests loop until a result
 * shows, with a cap on the steps. A departure also needs an open teleporter, hence WaitOpen comes
 * first.
 */
#include <gtest/gtest.h>

#include <set>

#include <nlohmann/json.hpp>

#include "TravelFixture.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/palette/travel/TelePorter.h"

namespace travel_test {
namespace {

using Core::Systems::Palette::PaletteObject;
using Core::Systems::TelePort::Portal;
using Core::Systems::TelePort::TelePorter;
using nlohmann::json;

class TelePorterTest : public TravelTest {
 protected:
  void SetUp() override {
    TravelTest::SetUp();
    teleporter = MakeTravelObject<TelePorter>("Teleporter");
    // Each effect is a child object of the teleporter, stored through the address of the field
    // that holds it. All three are in place before Bind.
    for (auto [name, effect] : {std::pair{"Swirl", &teleporter->particleEffect},
                                {"Burst", &teleporter->particleEffectClosed},
                                {"Open", &teleporter->openParticleEffect}})
      *effect = world().CreateObject(name, &teleporter->Owner())->AddComponent<engine::ParticleSystem>();
    teleporter->scensList = {{"Floor2", IslandNames::Home}};
    // This is the size the camera must have again after an arrival or a refused load, well apart
    // from the zoomed size of 0.5.
    camera->SetOrthographicSize(5.76f);
    Bind(teleporter);
  }
  // Steps until the open effect shows (the opening takes 3 s).
  void WaitOpen() {
    // The cap leaves ample room beyond the opening time, and a teleporter that stays shut fails
    // the assertion below instead of looping forever.
    for (int i = 0; i < 400 && !teleporter->IsOpen(); ++i) Step();
    ASSERT_TRUE(teleporter->IsOpen());
  }

  TelePorter* teleporter = nullptr;
};

TEST_F(TelePorterTest, OpensInViewAndClosesOutOfIt) {
  // Scrolled out of the camera's view it closes; back in view it opens again.
  EXPECT_FALSE(teleporter->IsOpen());
  WaitOpen();
  // At x 40 the teleporter lies far outside the view of a camera of size 5.76.
  teleporter->SetPosition({40, -1, 0});
  Step(400);
  EXPECT_FALSE(teleporter->IsOpen());
  EXPECT_TRUE(LogHas("Disabling Portal"));
  teleporter->SetPosition({0, -1, 0});
  WaitOpen();
}

TEST_F(TelePorterTest, ATwoLeggedCharacterShrinksAwayTheCameraZoomsInAndARandomSceneOpens) {
  WaitOpen();
  PaletteObject* cat = MakeRider("cat", 0, Core::ID::FOUR_LEGGED);
  EXPECT_FALSE(teleporter->OnHandleInteractee(cat)) << "only two-legged characters";
  PaletteObject* kid = MakeRider("kid");
  hub->gameplay.paletteObjects.emplace_back(kid);
  ASSERT_TRUE(teleporter->OnHandleInteractee(kid));
  EXPECT_FALSE(teleporter->OnHandleInteractee(MakeRider("second"))) << "busy while the first shrinks";
  // The smallest size of the whole run is kept, so the check does not depend on the size the
  // camera has when the new scene opens.
  float smallest = 5.76f;
  // The history's top entry is the signal that the journey is complete; shrinking and zoom lie
  // before it.
  for (int i = 0; i < 400 && shell->historyS().Peek().first != "Floor2"; ++i) {
    Step();
    smallest = std::min(smallest, camera->OrthographicSize());
  }
  EXPECT_LE(kid->LocalScale().x, 0.1f);
  EXPECT_NEAR(smallest, 0.5f, 1e-4);
  ASSERT_EQ(shell->historyS().Peek().first, "Floor2");
  EXPECT_EQ(shell->historyS().Count(), 4) << "home, pre-selection, level selection, the destination";
  EXPECT_TRUE(Tab("Portal")->characters.contains("kid"));
  EXPECT_TRUE(hub->gameplay.paletteObjects.empty());
}

TEST_F(TelePorterTest, WithoutDestinationsItTakesNobodyAndOpensNothing) {
  teleporter->scensList.clear();
  const int before = shell->historyS().Count();
  // The teleporter is opened first, so the refusal below comes from the empty list and not from a
  // closed teleporter.
  WaitOpen();
  EXPECT_FALSE(teleporter->OnHandleInteractee(MakeRider("kid")));
  teleporter->OpenRandomScene();
  EXPECT_TRUE(LogHas("no destination in its scene list"));
  EXPECT_EQ(shell->historyS().Count(), before);
}

// With a scene loader, destinations the build lacks are left out at set-up: with none left the
// teleporter takes nobody.
TEST_F(TelePorterTest, DestinationsOutsideTheBuildAreLeftOutAtSetUp) {
  // This local hides the fixture's asset loader of the same name for the rest of the test.
  SceneBuilder* loader = world().CreateObject("SceneBuilder")->AddComponent<SceneBuilder>();
  SceneBuilder::SetInstance(loader);
  teleporter->scensList = {{"Nowhere", IslandNames::Home}};
  // Init is run by hand because SetUp bound the teleporter before the scene loader and this list
  // existed.
  teleporter->Init();
  EXPECT_TRUE(teleporter->scensList.empty());
  EXPECT_TRUE(LogHas("the destination 'Nowhere' is not in the build; it is left out"));
  WaitOpen();
  PaletteObject* kid = MakeRider("kid");
  EXPECT_FALSE(teleporter->OnHandleInteractee(kid));
  EXPECT_EQ(kid->Owner().Parent(), &hub->Owner()) << "the kid stays in the scene";
  // The instance is static and outlives this test's world, so it is reset here; later tests would
  // otherwise find a pointer to a destroyed loader.
  SceneBuilder::SetInstance(nullptr);
}

// A load refused at the last moment gives back the camera's size, the history and the traveller.
TEST_F(TelePorterTest, ARefusedLoadGivesBackCameraHistoryAndTraveller) {
  WaitOpen();
  SceneBuilder* loader = world().CreateObject("SceneBuilder")->AddComponent<SceneBuilder>();
  // The loader is set only after set-up, so "Floor2" is still in the list and the refusal comes at
  // the load itself, when the traveller has already shrunk.
  SceneBuilder::SetInstance(loader);
  const int before = shell->historyS().Count();
  PaletteObject* kid = MakeRider("kid");
  hub->gameplay.paletteObjects.emplace_back(kid);
  ASSERT_TRUE(teleporter->OnHandleInteractee(kid));
  for (int i = 0; i < 400 && !LogHas("cannot be loaded now"); ++i) Step();
  ASSERT_TRUE(LogHas("'Floor2' cannot be loaded now; the traveller is given back"));
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.76f);
  EXPECT_EQ(shell->historyS().Count(), before);
  // Giving back means undoing each part of the departure: the traveller leaves the teleporter's
  // object, has its full scale again and is not listed as travelling.
  EXPECT_NE(kid->Owner().Parent(), &teleporter->Owner());
  EXPECT_FLOAT_EQ(kid->LocalScale().x, 1);
  EXPECT_FALSE(Tab("Portal")->characters.contains("kid"));
  EXPECT_FALSE(teleporter->portalCall) << "it takes the next traveller";
  SceneBuilder::SetInstance(nullptr);
}

TEST_F(TelePorterTest, TheWorldDrawTakesOnlyQualifyingWorldsAndEndsWithoutOne) {
  // Halloween was visited last; with no scene configuration the current world is none.
  teleporter->OpenAllRandomScene();
  EXPECT_EQ(teleporter->islanName, IslandNames::Home);
  EXPECT_TRUE(teleporter->sceneName == "Floor1" || teleporter->sceneName == "Floor2") << teleporter->sceneName;
  EXPECT_EQ(catalogue->lastVisitIsland, IslandNames::None);
  // Only Halloween left, and it is the last visited one: the draw has nothing to take.
  catalogue->lastVisitIsland = IslandNames::Halloween;
  std::erase_if(catalogue->scenesData, [](const auto& entry) { return entry.islandName == IslandNames::Home; });
  const int before = shell->historyS().Count();
  // Cleared so that the name left by the first draw cannot be taken for a result of the second.
  teleporter->sceneName.clear();
  teleporter->OpenAllRandomScene();
  EXPECT_TRUE(LogHas("every world of the catalogue is the current or the last visited one"));
  EXPECT_TRUE(teleporter->sceneName.empty());
  EXPECT_EQ(shell->historyS().Count(), before);
}

TEST_F(TelePorterTest, EveryTravellerGrowsOutOnceAndJoinsTheScene) {
  PutInPortalTab(json::parse(R"({"a": {}, "b": {}, "c": {}})"));
  auto placed = Core::Systems::Palette::ISystemTab::GetSystemTab(hub)->ApplyPlacement(&database);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 0.5f) << "the camera starts zoomed into the teleporter";
  // The "Portal" tab loses a traveller when that one joins the scene, so an empty tab means that
  // all three are out.
  for (int i = 0; i < 1200 && !Tab("Portal")->characters.empty(); ++i) Step();
  // Further steps let the movement still under way come to its end before positions, scales and
  // camera are checked.
  Step(120);
  std::set<std::string> joined;
  for (auto& [guid, state] : Tab("Floor1")->characters.items()) joined.insert(guid);
  EXPECT_EQ(joined, (std::set<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(Tab("Portal")->characters.empty());
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.76f);
  for (PaletteObject* traveller : placed) {
    EXPECT_TRUE(traveller->Owner().ActiveSelf()) << traveller->TemplateGuid();
    EXPECT_EQ(traveller->Owner().Parent(), &hub->Owner());
    EXPECT_FLOAT_EQ(traveller->LocalScale().x, 1);
    EXPECT_LT(traveller->Position().x, -1) << "it glided out to the left";
  }
  // The tab's keys are unique and would hide a traveller who joined twice; this count would show
  // it as a fourth entry.
  EXPECT_EQ(hub->gameplay.paletteObjects.size(), 3u);
}

TEST_F(TelePorterTest, AnExitOnlyTeleporterLetsItsTravellersOutAndGoes) {
  teleporter->isExitPortal = true;
  PutInPortalTab(json::parse(R"({"a": {}, "b": {}})"));
  // The teleporter destroys itself in this test. The Ref turns empty then, whereas the plain
  // pointer would dangle, so the loop and the check use the Ref.
  engine::Ref<TelePorter> exit = teleporter;
  Core::Systems::Palette::ISystemTab::GetSystemTab(hub)->ApplyPlacement(&database);
  // An exit-only teleporter never opens by itself: the arrival opens it.
  for (int i = 0; i < 1200 && exit; ++i) Step();
  EXPECT_FALSE(exit);
  EXPECT_EQ(Tab("Floor1")->characters.size(), 2u);
}

TEST_F(TelePorterTest, TravellersWaitForALiftOrTeleporterAsTheSceneFirstTravelObject) {
  // Taking the teleporter out of the hub and putting it back after the door makes the plain portal
  // the first travel object of the scene.
  teleporter->Owner().SetParent(nullptr);
  auto* plain = MakeTravelObject<Portal>("Door");
  Bind(plain);
  teleporter->Owner().SetParent(&hub->Owner());
  PutInPortalTab(json::parse(R"({"a": {}})"));
  // Only that first travel object is asked, so nobody is placed even though a teleporter stands
  // behind it, and the traveller stays listed for later.
  EXPECT_TRUE(Core::Systems::Palette::ISystemTab::GetSystemTab(hub)->ApplyPlacement(&database).empty());
  EXPECT_TRUE(Tab("Portal")->characters.contains("a"));
}

}  // namespace
}  // namespace travel_test
