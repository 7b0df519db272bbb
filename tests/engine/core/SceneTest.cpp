/*
 * Loads scenes from a test bundle into a world and checks what arises: objects, references between
 * them, hook order, lookups, unloading and log messages. A load or unload returns an operation at
 * once, and the tests step the world until it is done. Recorder components write their hooks into
 * one static list, which must be emptied before a test reads it. Raw object and scene pointers
 * hold only until an unload, so the tests that go past one use Ref or look things up again.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/content/Content.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using engine::SceneObject;
using testing_support::Recorder;

namespace {

class SceneTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The scenes named in the tests come from this bundle, so it is loaded before any of them is
    // asked for.
    world().GetContent().LoadBundle("bundles/test");
    // The event list is static and outlives a single test; without this, hooks of an earlier test
    // would be counted.
    Recorder::Events().clear();
  }
};

TEST_F(SceneTest, LoadsAsynchronouslyWithProgressAndBecomesActive) {
  auto op = world().LoadSceneAsync("Boot");
  EXPECT_FALSE(op->IsDone());
  // The load is spread over two frames: the first leaves it part done with some progress, the
  // second finishes it.
  Step();
  EXPECT_FALSE(op->IsDone());
  EXPECT_GT(op->Progress(), 0.0f);
  Step();
  ASSERT_TRUE(op->IsDone());
  engine::Scene* scene = world().FindScene("Boot");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(world().ActiveScene(), scene);
  EXPECT_EQ(scene->BuildIndex(), 0);

  SceneObject* root = scene->FindRoot("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Layer(), 8);
  EXPECT_EQ(root->Tag(), "Player");
  EXPECT_FLOAT_EQ(root->FindChild("Child")->transform().Position().x, 2);
  auto* rec = root->GetComponent<Recorder>();
  EXPECT_EQ(rec->label, "root");
  // References in scene data may point down to a child or, as with peer, from the child back up to
  // a component of its parent.
  EXPECT_EQ(rec->target.Get(), root->FindChild("Child"));
  EXPECT_EQ(root->FindChild("Child")->GetComponent<Recorder>()->peer.Get(), rec);
  EXPECT_FALSE(root->FindChild("Hidden")->ActiveInHierarchy());
  SceneObject* ball = scene->FindRoot("Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_FLOAT_EQ(ball->transform().Position().x, 5);
  EXPECT_EQ(ball->GetComponent<Recorder>()->target.Get(), ball->FindChild("Inner"));

  // Creation hooks of the whole scene come before any enable hook.
  auto& ev = Recorder::Events();
  // Finds the first enable entry, then counts the create entries before it. Creating and enabling
  // object by object would leave 1 there instead of 3.
  auto firstEnable = std::find_if(ev.begin(), ev.end(), [](auto& e) { return e.rfind("enable", 0) == 0; });
  EXPECT_EQ(std::count_if(ev.begin(), firstEnable, [](auto& e) { return e.rfind("create", 0) == 0; }), 3);
}

TEST_F(SceneTest, DetachedTreeOperationsAreRefusedOnLiveObjects) {
  SceneObject* live = world().CreateObject("Live");
  live->AddComponent<Recorder>();
  Recorder::Events().clear();
  // The refused call returns null and adds no child; the two calls after it leave the live
  // object's state as it was.
  EXPECT_EQ(live->AdoptChild(std::make_unique<SceneObject>(world(), "Built")), nullptr);
  live->SetActiveSelfQuiet(false);
  live->MarkTemplate();
  EXPECT_EQ(live->ChildCount(), 0);
  EXPECT_TRUE(live->ActiveSelf());
  EXPECT_FALSE(live->IsTemplate());
  EXPECT_TRUE(LogHas("AdoptChild refused: 'Live' is in a scene"));
  EXPECT_TRUE(LogHas("MarkTemplate refused: 'Live' is in a scene"));

  // A detached tree is built without hooks and runs once placed.
  auto built = std::make_unique<SceneObject>(world(), "Built");
  built->AddComponent<Recorder>();
  auto child = std::make_unique<SceneObject>(world(), "Off");
  child->AddComponent<Recorder>();
  child->SetActiveSelfQuiet(false);
  // Ownership of the child passes to built here and child is left null, so the copy is later
  // looked up by name.
  ASSERT_NE(built->AdoptChild(std::move(child)), nullptr);
  EXPECT_TRUE(Recorder::Events().empty());
  SceneObject* placed = world().Instantiate(*built);
  // The child "Off" is missing from the list: an inactive object gets neither hook when it is
  // placed.
  EXPECT_THAT(Recorder::Events(), testing::ElementsAre("create:Built", "enable:Built"));
  ASSERT_NE(placed->FindChild("Off"), nullptr);
  EXPECT_FALSE(placed->FindChild("Off")->ActiveSelf());
}

TEST_F(SceneTest, LookupsAcrossScenes) {
  LoadScene("Boot");
  LoadScene("Second");
  EXPECT_EQ(world().Scenes().size(), 2u);
  EXPECT_NE(world().FindByName("Other"), nullptr);
  EXPECT_EQ(world().FindByName("Hidden"), nullptr) << "inactive objects are not found by name";
  EXPECT_EQ(world().FindWithTag("Player")->Name(), "Root");
  // The two scenes hold 5 Recorders; one sits on an inactive object and is counted only when the
  // argument is true.
  EXPECT_EQ(world().FindObjectsOfType<Recorder>().size(), 4u);
  EXPECT_EQ(world().FindObjectsOfType<Recorder>(true).size(), 5u);
  EXPECT_NE(world().FindByName("Root")->GetComponentInChildren<Recorder>(), nullptr);
}

TEST_F(SceneTest, UnloadDestroysObjectsAndPersistentObjectsSurvive) {
  engine::Scene* boot = LoadScene("Boot");
  SceneObject* keeper = boot->FindRoot("Ball");
  // This moves the object out of Boot into the persistent scene, so it must come before the
  // unload.
  world().DontDestroyOnLoad(keeper);
  // A Ref turns false when its object is destroyed, so it can still be asked after the step, when
  // the raw pointers to Root and boot can't be used.
  engine::Ref<SceneObject> rootRef(boot->FindRoot("Root"));
  engine::Ref<SceneObject> keeperRef(keeper);
  auto op = world().UnloadSceneAsync(boot);
  Step();
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(rootRef);
  EXPECT_TRUE(keeperRef);
  EXPECT_EQ(world().FindScene("Boot"), nullptr);
  EXPECT_EQ(keeperRef->GetScene(), &world().PersistentScene());
}

TEST_F(SceneTest, SingleLoadReplacesScenesAndBuildIndexLoads) {
  LoadScene("Boot");
  // Build index 1 is "Second", as Boot has index 0. Single mode also removes the scenes loaded
  // before.
  auto op = world().LoadSceneAsync(1, engine::LoadMode::Single);
  Step(2);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(world().FindScene("Boot"), nullptr);
  EXPECT_EQ(world().ActiveScene()->Name(), "Second");
}

TEST_F(SceneTest, InBuildTestAndMissingScenes) {
  EXPECT_TRUE(world().IsSceneInBuild("Second"));
  EXPECT_FALSE(world().IsSceneInBuild("Nowhere"));
  // An unknown scene still gives a non-null operation, and it is done and failed without a single
  // step.
  auto op = world().LoadSceneAsync("Nowhere");
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  EXPECT_TRUE(world().LoadSceneAsync(99)->Failed());
}

TEST_F(SceneTest, MalformedContentIsLoggedAndSkipped) {
  engine::Scene* scene = LoadScene("Broken");
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(scene->RootCount(), 4);
  EXPECT_EQ(scene->FindRoot("Good")->GetComponent<Recorder>()->count, 3);
  auto* badType = scene->FindRoot("BadType");
  EXPECT_EQ(badType->Components().size(), 1u) << "the unknown type is skipped, the known one kept";
  // The value that would not parse leaves count at 0, while the component itself stays.
  EXPECT_EQ(badType->GetComponent<Recorder>()->count, 0);
  EXPECT_TRUE(LogHas("unknown component type 'NoSuchComponent'"));
  // The message leads to the spot: scene, index in the object list, object name, then component
  // and field.
  EXPECT_TRUE(LogHas("scene 'Broken': objects[1] 'BadType'/Recorder.count: expected a whole number"));
  EXPECT_TRUE(LogHas("unknown field 'nope'"));
  EXPECT_TRUE(LogHas("no object with id 'missing'"));
  EXPECT_TRUE(LogHas("unknown layer"));
  EXPECT_TRUE(LogHas("objects[4] is not an object node"));
}

TEST_F(SceneTest, TextResourcesAndBuildList) {
  const auto& build = world().GetContent().Build();
  EXPECT_EQ(build.LayerIndex("Layer_9"), 9);
  EXPECT_FALSE(build.LayersCollide(8, 9));
  EXPECT_TRUE(build.LayersCollide(8, 8));
  EXPECT_EQ(build.SortingLayerIndex("Foreground"), 2);
  EXPECT_EQ(world().GetContent().LoadTextResource("Storage/greeting"), std::optional<std::string>("hi there"));
  EXPECT_FALSE(world().GetContent().LoadTextResource("Storage/none").has_value());
  // A path that climbs with ".." gives no value, just like a missing resource.
  EXPECT_FALSE(world().GetContent().LoadTextResource("../build").has_value());
}

}  // namespace
