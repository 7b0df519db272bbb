/*
 * Pins down when a world calls the hooks of its components, from create and enable through start,
 * frame and late to disable and destroy, and when destroyed objects really go away. Recorder
 * components note their hooks in one shared list, which the tests compare with an expected
 * sequence after changing some state or stepping a frame. Where an object may be gone, a Ref is
 * read instead of the raw pointer.
 */
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

using engine::SceneObject;
using testing::ElementsAre;
using testing_support::Recorder;

namespace {

class LifecycleTest : public testing_support::WorldTest {
 protected:
  // The list is shared by all tests, so each one has to start by emptying it.
  void SetUp() override {
    WorldTest::SetUp();
    Recorder::Events().clear();
  }
  std::vector<std::string>& events() { return Recorder::Events(); }
};

TEST_F(LifecycleTest, ObjectsMadeTogetherAllCreateBeforeEnableAndStartBeforeFrame) {
  SceneObject* a = world().CreateObject("A");
  SceneObject* b = world().CreateObject("B", a);
  // Deactivated before the components are added; otherwise each would be created and enabled on
  // its own and the order across the two objects would not show.
  a->SetActive(false);
  a->AddComponent<Recorder>();
  b->AddComponent<Recorder>();
  EXPECT_TRUE(events().empty()) << "an inactive object gets no hooks";
  a->SetActive(true);
  EXPECT_THAT(events(), ElementsAre("create:A", "create:B", "enable:A", "enable:B"));
  events().clear();
  Step();
  // Each phase finishes for all objects before the next begins, and within a phase the parent
  // comes before its child.
  EXPECT_THAT(events(), ElementsAre("start:A", "start:B", "frame:A", "frame:B", "late:A", "late:B"));
}

TEST_F(LifecycleTest, ComponentAddedDuringFrameStartsNextFrame) {
  struct Spawner : engine::Component {
    void OnFrame() override {
      // The guard limits this to one Recorder, since the hook runs again on the second step.
      if (!spawned) spawned = Owner().AddComponent<Recorder>();
    }
    Recorder* spawned = nullptr;
  };
  SceneObject* o = world().CreateObject("S");
  o->AddComponent<Spawner>();
  Step();
  // Create and enable run at once inside AddComponent, but the newcomer gets no start, frame or
  // late call in the step that added it.
  EXPECT_THAT(events(), ElementsAre("create:S", "enable:S"));
  events().clear();
  Step();
  EXPECT_THAT(events(), ElementsAre("start:S", "frame:S", "late:S"));
}

TEST_F(LifecycleTest, DisableAndDestroyHooks) {
  SceneObject* o = world().CreateObject("O");
  auto* r = o->AddComponent<Recorder>();
  Step();
  events().clear();
  r->SetEnabled(false);
  r->SetEnabled(true);
  EXPECT_THAT(events(), ElementsAre("disable:O", "enable:O"));
  events().clear();
  world().Destroy(o);
  EXPECT_TRUE(events().empty()) << "Destroy waits for the end of the frame";
  Step();
  // The object still lives through a full frame: the pending destruction comes only after its late
  // hook.
  EXPECT_THAT(events(), ElementsAre("frame:O", "late:O", "disable:O", "destroy:O"));
}

TEST_F(LifecycleTest, DisabledComponentIsCreatedButNotEnabledOrStarted) {
  SceneObject* o = world().CreateObject("O");
  o->SetActive(false);
  auto* r = o->AddComponent<Recorder>();
  r->SetEnabled(false);
  o->SetActive(true);
  Step();
  // Creation depends on the object being active, not on the component's own enabled flag; enable
  // and start need both.
  EXPECT_THAT(events(), ElementsAre("create:O"));
}

TEST_F(LifecycleTest, InstanceIdsAreUniqueAndIncreasing) {
  SceneObject* a = world().CreateObject("A");
  SceneObject* b = world().CreateObject("B");
  auto* c = a->AddComponent<Recorder>();
  EXPECT_LT(a->InstanceId(), b->InstanceId());
  // Objects and components draw their ids from one rising sequence, and the id of a destroyed
  // object is not handed out again.
  EXPECT_LT(b->InstanceId(), c->InstanceId());
  int destroyedId = b->InstanceId();
  world().DestroyNow(b);
  EXPECT_GT(world().CreateObject("D")->InstanceId(), destroyedId);
}

TEST_F(LifecycleTest, DestroyAfterDelay) {
  SceneObject* o = world().CreateObject("O");
  engine::Ref<SceneObject> ref(o);
  world().Destroy(o, 0.5);
  world().StepSeconds(0.4);
  EXPECT_TRUE(ref);
  // The steps add up: 0.4 seconds is short of the 0.5 delay, and 0.6 is past it.
  world().StepSeconds(0.2);
  EXPECT_FALSE(ref);
}

TEST_F(LifecycleTest, RefReadsEmptyAfterDestroy) {
  SceneObject* parent = world().CreateObject("P");
  SceneObject* child = world().CreateObject("C", parent);
  auto* rec = child->AddComponent<Recorder>();
  engine::Ref<SceneObject> parentRef(parent), childRef(child);
  engine::Ref<Recorder> recRef(rec);
  // The same component held through its base type must read empty too. Destroying the parent takes
  // the child and the child's components with it.
  engine::Ref<engine::Component> asComponent(rec);
  world().Destroy(parent);
  EXPECT_TRUE(childRef) << "still alive until the end of the frame";
  Step();
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(recRef);
  EXPECT_FALSE(asComponent);
  EXPECT_EQ(recRef.Get(), nullptr);
}

TEST_F(LifecycleTest, DestroyNowOfComponentKeepsObject) {
  SceneObject* o = world().CreateObject("O");
  auto* rec = o->AddComponent<Recorder>();
  engine::Ref<Recorder> ref(rec);
  world().DestroyNow(rec);
  EXPECT_FALSE(ref);
  EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
  Step();  // the frame list drops the freed component
}

TEST_F(LifecycleTest, DeactivatingParentDisablesChildren) {
  SceneObject* p = world().CreateObject("P");
  SceneObject* c = world().CreateObject("C", p);
  c->AddComponent<Recorder>();
  events().clear();
  p->SetActive(false);
  EXPECT_FALSE(c->ActiveInHierarchy());
  // Only the effective state follows the parent; the child's own flag stays set.
  EXPECT_TRUE(c->ActiveSelf());
  EXPECT_THAT(events(), ElementsAre("disable:C"));
  events().clear();
  Step();
  EXPECT_TRUE(events().empty()) << "inactive objects get no frame hooks";
}

}  // namespace

namespace {

// Destroys its own object as soon as it is created.
struct SelfDestroyer : engine::Component {
  void OnCreate() override { GetWorld().DestroyNow(&Owner()); }
};

TEST_F(LifecycleTest, ComponentMayDestroyItsObjectInItsCreationHook) {
  SceneObject* o = world().CreateObject("Doomed");
  engine::Ref<SceneObject> ref(o);
  // The component is freed together with its object before AddComponent returns, so the result is
  // null and o must not be used again. The Step below runs a frame after an object vanished
  // halfway through its own setup.
  EXPECT_EQ(o->AddComponent<SelfDestroyer>(), nullptr);
  EXPECT_FALSE(ref);
  Step();
}

}  // namespace
