/*
 * Checks what World::Instantiate hands back: a copy of an object tree with its component fields,
 * its inner references turned towards the copy, and its hooks run in a fixed order. Sources are
 * live objects as well as templates loaded from a bundle. Recorder components write their hooks to
 * one shared event list, so a test clears that list just before the step it measures. Two local
 * components add special cases: one walks its fields unevenly, the other copies and destroys
 * objects from inside its own hooks.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <utility>

#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using engine::SceneObject;
using testing_support::Recorder;

namespace {

class InstantiateTest : public testing_support::WorldTest {
 protected:
  // The event list is static and outlives a single test. Clearing it after the base setup also
  // drops anything recorded while the world was being built.
  void SetUp() override {
    WorldTest::SetUp();
    Recorder::Events().clear();
  }
};

TEST_F(InstantiateTest, CopyKeepsNameAndRemapsInnerReferences) {
  SceneObject* outside = world().CreateObject("Outside");
  SceneObject* original = world().CreateObject("Original");
  SceneObject* inner = world().CreateObject("Inner", original);
  auto* rec = original->AddComponent<Recorder>();
  auto* innerRec = inner->AddComponent<Recorder>();
  // Three references cover the cases: down to a child inside the tree, out to an object beyond it,
  // and from the child back up to a component on the root. The last one needs components to be
  // mapped to their copies, not just objects.
  rec->target = inner;
  rec->label = "copied";
  rec->count = 7;
  innerRec->target = outside;
  innerRec->peer = rec;

  SceneObject* copy = world().Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Original");
  auto* copyRec = copy->GetComponent<Recorder>();
  auto* copyInner = copy->FindChild("Inner");
  ASSERT_NE(copyRec, nullptr);
  ASSERT_NE(copyInner, nullptr);
  EXPECT_EQ(copyRec->label, "copied");
  EXPECT_EQ(copyRec->count, 7);
  EXPECT_EQ(copyRec->target.Get(), copyInner) << "a reference inside the original points at the copy";
  auto* copyInnerRec = copyInner->GetComponent<Recorder>();
  EXPECT_EQ(copyInnerRec->target.Get(), outside) << "a reference outside the original is kept";
  EXPECT_EQ(copyInnerRec->peer.Get(), copyRec);
}

TEST_F(InstantiateTest, TemplateFromBundleRunsOnlyAsCopy) {
  auto* bundle = world().GetContent().LoadBundle("bundles/test");
  ASSERT_NE(bundle, nullptr);
  auto* ball = bundle->Load<SceneObject>("Templates/Ball");
  ASSERT_NE(ball, nullptr);
  EXPECT_TRUE(ball->IsTemplate());
  EXPECT_TRUE(Recorder::Events().empty()) << "templates never run";

  SceneObject* parent = world().CreateObject("Parent");
  parent->transform().SetLocalPosition({10, 0, 0});
  SceneObject* a = world().Instantiate(*ball, parent, {1, 2, 0}, engine::Quat::Identity());
  EXPECT_EQ(a->Parent(), parent);
  // The position passed to Instantiate is in world space: under a parent at x = 10 the copy still
  // reads x = 1, not 11.
  EXPECT_NEAR(a->transform().Position().x, 1, 1e-5);
  EXPECT_FALSE(a->IsTemplate());
  EXPECT_THAT(Recorder::Events(), testing::ElementsAre("create:Ball", "enable:Ball"));
  EXPECT_EQ(a->GetComponent<Recorder>()->target.Get(), a->FindChild("Inner"));
  // Only the copy is rewired; the template's reference must still lead to the template's own
  // child.
  EXPECT_EQ(ball->GetComponent<Recorder>()->target.Get(), ball->FindChild("Inner"));

  // Instantiate also accepts a component and returns its counterpart, whose owner is a different
  // object from the earlier copy.
  auto* copyRec = world().Instantiate(*ball->GetComponent<Recorder>());
  ASSERT_NE(copyRec, nullptr);
  EXPECT_NE(&copyRec->Owner(), a);
}

TEST_F(InstantiateTest, TemplatesCannotBeDestroyedOrReparented) {
  auto* ball = world().GetContent().LoadBundle("bundles/test")->Load<SceneObject>("Templates/Ball");
  ASSERT_NE(ball, nullptr);
  SceneObject* live = world().CreateObject("Live");
  ball->SetParent(live);
  // The call is refused with a log line and the template stays alive, which is why ball can still
  // be read below.
  world().DestroyNow(ball);
  EXPECT_EQ(ball->Parent(), nullptr);
  EXPECT_TRUE(LogHas("template"));
}

TEST_F(InstantiateTest, BundleErrorsAreLoggedAndSurvived) {
  auto* bundle = world().GetContent().LoadBundle("bundles/test");
  // Each failed load gives null rather than stopping the test, whether the asset is malformed, the
  // name is unknown, the bundle is missing or the path climbs out with "..". The final load shows
  // that the bundle still answers afterwards.
  EXPECT_EQ(bundle->Load("Broken/Thing"), nullptr);
  EXPECT_TRUE(LogHas("unknown kind 'nonsense'"));
  EXPECT_EQ(bundle->Load("No/Such"), nullptr);
  EXPECT_EQ(world().GetContent().LoadBundle("bundles/missing"), nullptr);
  EXPECT_EQ(world().GetContent().LoadBundle("../outside"), nullptr);
  EXPECT_NE(bundle->Load("Hello"), nullptr) << "assets are also found by name";
}

// A component whose walk over its fields depends on state it does not save: a copy walks fewer fields
// than its original. The copy still gets every field both walks share, lists and records included.
class UnevenWalk : public engine::Component {
 public:
  bool walksExtra = false;  // run-time state, not a field
  int count = 0;
  int extra = 0;
  std::vector<std::string> names;
  engine::Vec3 where;
  engine::Ref<SceneObject> target;

  // The optional field sits in the middle on purpose: when a copy skips "extra", the fields after
  // it move up one place, so matching the two walks by position alone would pair "extra" with
  // "names".
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("count", count);
    if (walksExtra) v.Field("extra", extra);
    v.Field("names", names);
    v.Field("where", where);
    v.Field("target", target);
  }
};
ENGINE_REGISTER_TYPE(UnevenWalk, "InstantiateTestUnevenWalk");

TEST_F(InstantiateTest, ACopyWhoseFieldWalkDiffersStillGetsTheSharedFields) {
  SceneObject* original = world().CreateObject("Original");
  SceneObject* inner = world().CreateObject("Inner", original);
  auto* uneven = original->AddComponent<UnevenWalk>();
  // Set on the original only. Since the flag is not a field, the copy keeps its default of false
  // and never offers "extra", so the 9 below has nowhere to go.
  uneven->walksExtra = true;
  uneven->count = 3;
  uneven->extra = 9;
  uneven->names = {"a", "b"};
  uneven->where = {1, 2, 3};
  uneven->target = inner;

  SceneObject* copy = world().Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  auto* copied = copy->GetComponent<UnevenWalk>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->count, 3);
  EXPECT_EQ(copied->extra, 0) << "a field only the original walks is not copied";
  EXPECT_EQ(copied->names, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(copied->where, engine::Vec3(1, 2, 3));
  EXPECT_EQ(copied->target.Get(), copy->FindChild("Inner"));
}

}  // namespace

namespace {

// Copies a prototype from its creation hook, once, and destroys another object from its destroy hook:
// each such call runs inside the caller's own batch of hooks.
class Nester : public engine::Component {
 public:
  SceneObject* prototype = nullptr;  // run-time state, not fields
  SceneObject* doomed = nullptr;
  void OnCreate() override {
    Recorder::Events().push_back("nester create:" + Owner().Name());
    // The pointer is emptied before the call, so a hook that is entered again finds nothing left
    // to copy.
    if (SceneObject* p = std::exchange(prototype, nullptr)) GetWorld().Instantiate(*p);
  }
  void OnDestroy() override {
    Recorder::Events().push_back("nester destroy:" + Owner().Name());
    if (SceneObject* d = std::exchange(doomed, nullptr)) GetWorld().DestroyNow(d);
  }
};

TEST_F(InstantiateTest, HooksThatCopyOrDestroyInsideABatchLeaveTheBatchWhole) {
  SceneObject* prototype = world().CreateObject("Proto");
  world().CreateObject("ProtoChild", prototype)->AddComponent<Recorder>();
  prototype->AddComponent<Recorder>();
  SceneObject* outer = world().CreateObject("Outer");
  // While the object is inactive, the components added below get no hooks. SetActive(true) then
  // runs them all as one batch.
  outer->SetActive(false);
  SceneObject* child = world().CreateObject("Child", outer);
  // Added before the Recorder on the same object, so its hooks run first and the nested work lands
  // ahead of the "Outer" entries.
  auto* nester = outer->AddComponent<Nester>();
  outer->AddComponent<Recorder>();
  child->AddComponent<Recorder>();
  nester->prototype = prototype;
  Recorder::Events().clear();

  outer->SetActive(true);
  // The nested copy goes through its whole create and enable sequence inside Outer's first
  // creation hook. The interrupted batch then carries on where it stopped, with every create still
  // ahead of its first enable.
  EXPECT_THAT(Recorder::Events(),
              testing::ElementsAre("nester create:Outer", "create:Proto", "create:ProtoChild", "enable:Proto",
                                   "enable:ProtoChild", "create:Outer", "create:Child", "enable:Outer",
                                   "enable:Child"));

  SceneObject* bystander = world().CreateObject("Bystander");
  bystander->AddComponent<Recorder>();
  nester->doomed = bystander;
  // A Ref is needed because the raw pointer dangles once the nested DestroyNow has run.
  engine::Ref<SceneObject> bystanderRef(bystander);
  Recorder::Events().clear();
  world().DestroyNow(outer);
  // Both disables of the outer tree come before its first destroy hook. Bystander is disabled and
  // destroyed entirely within that hook, and then Outer and Child still get their own destroy
  // calls.
  EXPECT_THAT(Recorder::Events(),
              testing::ElementsAre("disable:Outer", "disable:Child", "nester destroy:Outer", "disable:Bystander",
                                   "destroy:Bystander", "destroy:Outer", "destroy:Child"));
  EXPECT_FALSE(bystanderRef);
}

}  // namespace
