/*
 * Checks the hub itself: what it builds on creation, how entities register with it and are stepped
 * in a frame, how it moves between play and create mode, and what it reports when a scene closes.
 * AddProbe only places a probe; it joins the hub when SetISystem or Load binds it. Registered
 * objects are then updated in key order, and the hub's table has to survive objects that join or
 * disappear while it is being walked. Update tests record touchable instance ids in one shared
 * list and compare its order.
 */
#include "game/core/interaction/InteractiveSystem.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/platform/Clock.h"
#include "engine/services/Analytics.h"
#include "game/bases/town/MergerSystem.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/interaction/IComboSystem.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/interaction/TrashSystem.h"
#include "support/HubWorld.h"

namespace {

using hub_test::HubProbe;
using nlohmann::json;

class InteractiveSystemTest : public hub_test::HubTest {};

TEST_F(InteractiveSystemTest, CreationBuildsTheServiceObjects) {
  MakeHub();
  EXPECT_EQ(hub->Camera.Get(), camera);
  EXPECT_TRUE(hub->IsInitialized);
  EXPECT_NE(hub->iInputSystem(), nullptr);
  ASSERT_NE(hub->Audio.Get(), nullptr);
  EXPECT_EQ(&hub->Audio->Owner(), camera->Owner().FindChild("AudioSystem"));
  EXPECT_EQ(hub->Audio->transform().LocalPosition(), (engine::Vec3{0, 0, -50}));
  EXPECT_NE(hub->Owner().FindChild("ComboSystem"), nullptr);
  EXPECT_NE(hub->Owner().FindChild("mergerSystem"), nullptr);
  EXPECT_NE(hub->Owner().FindChild("Trash"), nullptr);
  ASSERT_NE(hub->ScrollingListner(), nullptr);
  // At z = 100 the scrolling object lies farther from the camera, which sits at z = -50, than the
  // probes these tests place.
  EXPECT_EQ(hub->ScrollingListner()->transform().LocalPosition(), (engine::Vec3{0, 0, 100}));
  EXPECT_TRUE(hub->ScrollingListner()->IsStatic());
  // 5 x 1920 / 1080 x 2 wide, 10 high.
  EXPECT_NEAR(hub->cameraSize.x, 5.f * 1920 / 1080 * 2, 1e-4);
  EXPECT_NEAR(hub->cameraSize.y, 10, 1e-5);
  EXPECT_EQ(hub->multilevelCameraTracks, std::vector<float>{0});
}

TEST_F(InteractiveSystemTest, RegisteringTwiceChangesNothingAndReRegisteringSkipsInit) {
  MakeHub();
  HubProbe* p = AddProbe("P", {0, 0, 0});
  Load({{"playMode", true}});
  // Three counters tell the steps apart: a successful Init is not repeated, while registration and
  // the play-mode init run again when the probe comes back. Disabling and enabling P thus gives 2
  // registrations, 2 play inits and 1 init.
  EXPECT_EQ(p->inits, 1);
  EXPECT_EQ(p->playInits, 1);
  hub->RegisterIEntity(p);
  EXPECT_EQ(p->registered, 1);
  p->SetEnabled(false);
  EXPECT_EQ(p->unregistered, 1);
  EXPECT_EQ(hub->iObjects.count(p->GetTouchableInstanceID()), 0u);
  p->SetEnabled(true);
  EXPECT_EQ(p->registered, 2);
  EXPECT_EQ(p->inits, 1);
  EXPECT_EQ(p->playInits, 2);
  EXPECT_EQ(hub->iObjects.at(p->GetTouchableInstanceID()).Get(), p);
  EXPECT_EQ(hub->touchColliders.at(p->TouchCollider()->InstanceId()).Get(), p);
}

TEST_F(InteractiveSystemTest, AFailedInitIsLoggedRegistrationGoesOnAndInitIsTriedAgain) {
  MakeHub();
  HubProbe* p = AddProbe("Broken", {0, 0, 0});
  p->throwOnInit = true;
  p->SetISystem(hub);
  EXPECT_TRUE(LogHas("!!!!!!!!!!!!!!!!!!!! Handled Exception !!!!!!!!!!!!!!!!!!!!!!!!!!Broken"));
  EXPECT_EQ(p->registered, 1);
  EXPECT_EQ(hub->initializedEntities.count(p->GetInstanceID()), 0u);
  p->throwOnInit = false;
  hub->UnRegisterIEntity(p);
  hub->RegisterIEntity(p);
  // Counts attempts, the failed one included. The hub keeps the entity out of initializedEntities
  // when Init throws, and a later registration then tries again.
  EXPECT_EQ(p->inits, 2);
  EXPECT_EQ(hub->initializedEntities.count(p->GetInstanceID()), 1u);
}

TEST_F(InteractiveSystemTest, EveryFrameUpdatesObjectsInAscendingKeyOrder) {
  MakeHub();
  std::vector<int> updates;
  std::vector<HubProbe*> probes;
  for (int i = 0; i < 5; ++i) probes.push_back(AddProbe("P" + std::to_string(i), {float(i), 0, 0}));
  // Register in reverse creation order: the pass still goes by key.
  for (auto it = probes.rbegin(); it != probes.rend(); ++it) {
    (*it)->updates = &updates;
    (*it)->SetISystem(hub);
  }
  // One frame must add exactly one id per probe, so the list also shows that none was stepped
  // twice.
  Step();
  ASSERT_EQ(updates.size(), 5u);
  EXPECT_TRUE(std::is_sorted(updates.begin(), updates.end()));
}

// The frame table follows registrations made between frames (after the end of the table or
// before it) in key order, and one made during the pass only from the next frame on.
TEST_F(InteractiveSystemTest, ObjectsJoiningLaterAreUpdatedInKeyOrderFromTheNextFrame) {
  MakeHub();
  std::vector<int> updates;
  std::vector<HubProbe*> p;
  std::vector<int> key;
  for (int i = 0; i < 6; ++i) {
    p.push_back(AddProbe("P" + std::to_string(i), {float(i), 0, 0}));
    p.back()->updates = &updates;
    key.push_back(p.back()->GetTouchableInstanceID());
  }
  // The expected lists below index key[] by creation order, which is only right if keys rise as
  // probes are created.
  ASSERT_TRUE(std::is_sorted(key.begin(), key.end()));
  auto frame = [&] {
    updates.clear();
    Step();
    return updates;
  };
  p[1]->SetISystem(hub);
  p[3]->SetISystem(hub);
  EXPECT_EQ(frame(), (std::vector<int>{key[1], key[3]}));
  p[4]->SetISystem(hub);  // after the last key
  EXPECT_EQ(frame(), (std::vector<int>{key[1], key[3], key[4]}));
  p[2]->SetISystem(hub);  // between keys, then before them all
  p[0]->SetISystem(hub);
  EXPECT_EQ(frame(), (std::vector<int>{key[0], key[1], key[2], key[3], key[4]}));
  // P5 has the highest key, so the running pass would still reach it if the table took it in at
  // once. Its absence here and presence in the next frame show that the table is fixed for the
  // pass.
  p[0]->onUpdate = [&] { p[5]->SetISystem(hub); };
  EXPECT_EQ(frame(), (std::vector<int>{key[0], key[1], key[2], key[3], key[4]}));
  p[0]->onUpdate = nullptr;
  EXPECT_EQ(frame(), (std::vector<int>{key[0], key[1], key[2], key[3], key[4], key[5]}));
}

TEST_F(InteractiveSystemTest, ObjectsLeavingDuringThePassDoNotDisturbIt) {
  MakeHub();
  std::vector<int> updates;
  HubProbe* a = AddProbe("A", {0, 0, 0});
  HubProbe* b = AddProbe("B", {1, 0, 0});
  a->updates = b->updates = &updates;
  a->SetISystem(hub);
  b->SetISystem(hub);
  world().Destroy(&b->Owner());
  Step();
  Step();
  // Only A's two updates are checked; whether B still runs in the first frame is left open.
  EXPECT_EQ(std::count(updates.begin(), updates.end(), a->GetTouchableInstanceID()), 2);
}

// An object destroyed at once by another's step is skipped in the same pass; the rest go on.
TEST_F(InteractiveSystemTest, AnObjectDestroyedDuringThePassIsNotSteppedAgain) {
  MakeHub();
  std::vector<int> updates;
  HubProbe* a = AddProbe("A", {0, 0, 0});
  HubProbe* b = AddProbe("B", {1, 0, 0});
  HubProbe* c = AddProbe("C", {2, 0, 0});
  const int keyA = a->GetTouchableInstanceID(), keyC = c->GetTouchableInstanceID();
  for (HubProbe* p : {a, b, c}) {
    p->updates = &updates;
    p->SetISystem(hub);
  }
  a->onUpdate = [&] {
    // A runs first, so B is still waiting in the table when it goes. The lambda holds b by
    // reference and sets it to null, which keeps the second frame from destroying it again.
    if (b) world().DestroyNow(&b->Owner());
    b = nullptr;
  };
  Step();
  EXPECT_EQ(updates, (std::vector<int>{keyA, keyC}));
  updates.clear();
  Step();
  EXPECT_EQ(updates, (std::vector<int>{keyA, keyC}));
}

// Objects keeping the base step are stepped without the virtual call: a held one follows its finger.
TEST_F(InteractiveSystemTest, AnObjectKeepingTheBaseStepFollowsItsPointer) {
  MakeHub();
  auto* plain = AddEntity<Core::Entities::IObject>("Plain", {0, 0, 0});
  ASSERT_TRUE(plain->KeepsBaseStep());
  EXPECT_FALSE(AddProbe("Probe", {3, 0, 0})->KeepsBaseStep());
  plain->SetISystem(hub);
  Step();
  // The held state is set by hand, without a press, and the offset gives the object somewhere to
  // go other than its present place.
  plain->draggingPointerId = 0;
  plain->offset = {5, 5};
  const engine::Vec3 before = plain->Position();
  Step();
  EXPECT_NE(plain->Position(), before) << "the pass moved the held object toward its pointer";
}

// The hub going first (its components go before its children's) leaves the objects nothing to
// reach back into, and objects outliving their hub's table are destroyed cleanly.
TEST_F(InteractiveSystemTest, TheHubCanGoBeforeItsObjects) {
  MakeHub();
  HubProbe* a = AddProbe("A", {0, 0, 0});
  a->SetISystem(hub);
  Step();
  // Destroys the hub component alone; its object and the probe below it live on. The hub pointer
  // dangles from here, so nothing below may use it.
  world().DestroyNow(hub);
  Step();
  world().DestroyNow(&a->Owner());
  Step();
  SUCCEED();
}

TEST_F(InteractiveSystemTest, TheCameraFollowsTheScrollCameraOnlyWhenItMoved) {
  MakeHub();
  Step();
  EXPECT_EQ(camera->transform().LocalPosition(), (engine::Vec3{0, 0, -50}));
  hub->ScrollingListner()->targetPosition.x = 3;
  Step();
  EXPECT_NEAR(camera->transform().LocalPosition().x, 3, 1e-5);
  EXPECT_FLOAT_EQ(camera->transform().LocalPosition().z, -50);
}

TEST_F(InteractiveSystemTest, TheBackActionGoesToObjectsThenTheDecorateMode) {
  MakeHub();
  HubProbe* p = AddProbe("P", {0, 0, 0});
  Load({{"playMode", true}});
  EXPECT_FALSE(hub->OnBackButton());
  p->consumeBack = true;
  EXPECT_TRUE(hub->OnBackButton());
  p->consumeBack = false;
  // Load chose play mode, so the create handler is started by hand with empty data. Its back
  // action then answers once and makes it inactive, and a further back finds no taker.
  hub->StartRoutine(hub->creator.OnSceneLoaded(json::object(), json::object()));  // the decorate handler becomes active
  EXPECT_TRUE(hub->creator.IsActive());
  EXPECT_TRUE(hub->OnBackButton());
  EXPECT_FALSE(hub->creator.IsActive());
  EXPECT_FALSE(hub->OnBackButton());
}

TEST_F(InteractiveSystemTest, TheModeComesFromTheConfigurationCreateModeWinning) {
  struct Case {
    json config;
    bool play, create;
  } cases[] = {{{{"playMode", true}}, true, false},
               {{{"createMode", true}, {"playMode", true}}, false, true},
               {{{"playMode", false}}, false, false},
               {json::object(), false, false}};
  for (const Case& c : cases) {
    MakeHub();
    Load(c.config);
    EXPECT_EQ(hub->IsPlayMode(), c.play) << c.config.dump();
    EXPECT_EQ(hub->IsCreateMode(), c.create) << c.config.dump();
    // Each case gets its own hub, so the mode of one cannot carry over to the next.
    world().DestroyNow(&hub->Owner());
  }
}

TEST_F(InteractiveSystemTest, ToggleSwitchesModeAfterReInitialisingEntities) {
  MakeHub();
  HubProbe* p = AddProbe("P", {0, 0, 0});
  Load({{"playMode", true}});
  hub->ToggleSystemHandler();
  Step();
  EXPECT_TRUE(hub->IsCreateMode());
  EXPECT_EQ(p->createInits, 1);
  hub->ToggleSystemHandler();
  Step();
  EXPECT_TRUE(hub->IsPlayMode());
  // Load gave the first play init, the way back from create mode gives the second.
  EXPECT_EQ(p->playInits, 2);
}

TEST_F(InteractiveSystemTest, WithoutAModeToggleDoesNothing) {
  MakeHub();
  Load(json::object());
  hub->ToggleSystemHandler();
  Step();
  // Without a mode there is no handler to switch from, and the toggle must not make one.
  EXPECT_EQ(hub->ISystemHandler(), nullptr);
}

TEST_F(InteractiveSystemTest, SceneClosedNamesTheWorldAndSceneAndThePlayTimeOnTheLocalClock) {
  struct Case {
    json worldName;  // null: no "worldName"
    const char* sceneId;
  };
  // "5" is accepted as the number of Clinic; the lower-case spelling, the number 42 and a missing
  // name fall back to None.
  const Case cases[] = {
      {"Clinic", "Clinic_Ward"}, {"5", "Clinic_Ward"}, {"clinic", "None_Ward"}, {"42", "None_Ward"}, {nullptr, "None_Ward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sceneId + (" from " + c.worldName.dump()));
    // A fresh world per case keeps the previous case's Scene_Closed event out of the count of one.
    TearDown();
    SetUp();
    // The clock is frozen before Load, so the play time is exactly what Advance adds: 90 s / 60 =
    // 1.5 minutes.
    world().LocalClock().SetFixed(std::chrono::system_clock::time_point{} + std::chrono::hours(400000));
    MakeHub();
    json configuration{{"sceneId", "Ward"}};
    if (!c.worldName.is_null()) configuration["worldName"] = c.worldName;
    Load(configuration);
    world().LocalClock().Advance(std::chrono::seconds(90));
    Unload();

    auto closed = world().System<engine::AnalyticsService>().EventsNamed("Scene_Closed");
    ASSERT_EQ(closed.size(), 1u);
    const std::vector<engine::AnalyticsParam> expected = {{"scene_id", std::string(c.sceneId)},
                                                          {"Time_Played_in_mins", 1.5}};
    EXPECT_EQ(closed[0]->params, expected);
  }
}

TEST_F(InteractiveSystemTest, RecentCharactersBelongToTheWorld) {
  Core::Systems::InteractiveSystem::RecentCharacters().push_back("c-1");
  EXPECT_EQ(Core::Systems::InteractiveSystem::RecentCharacters().size(), 1u);
  // The static accessor takes no world, yet its list must belong to the current one. The old world
  // goes before the new one is made, so the two do not exist together.
  world_.reset();
  world_ = std::make_unique<engine::World>(Options());
  EXPECT_TRUE(Core::Systems::InteractiveSystem::RecentCharacters().empty());
}

TEST_F(InteractiveSystemTest, GetChildTransformsListsEachBeforeItsChildren) {
  engine::SceneObject* a = world().CreateObject("A");
  engine::SceneObject* b = world().CreateObject("B", a);
  world().CreateObject("C", b);
  world().CreateObject("D", a);
  std::string names;
  for (auto* t : Core::Systems::InteractiveSystem::GetChildTransforms(a->transform())) names += t->Owner().Name();
  // C hangs under B and is listed before B's sibling D; going level by level would give "ABDC".
  EXPECT_EQ(names, "ABCD");
}

TEST_F(InteractiveSystemTest, InsideCameraLooksAtXOnly) {
  MakeHub();
  // Half of 17.78 is about 8.89. The right edge itself counts as outside, and y = 500 has no
  // influence.
  float half = hub->cameraSize.x / 2;
  EXPECT_TRUE(hub->IsInsideCamera({half - 0.01f, 500, 0}));
  EXPECT_FALSE(hub->IsInsideCamera({half, 0, 0}));
  EXPECT_FALSE(hub->IsInsideCamera({-half - 1, 0, 0}));
}

}  // namespace
