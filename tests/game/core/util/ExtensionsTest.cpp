/*
 * Covers small helpers for vectors, dates, collections, transforms and timed calls. Helpers that
 * need no scene are tested on plain values, and the others build objects in a fixture world. The
 * tests that ask whether a transform setter raised a change read the world's list of changed
 * transforms, which has to be emptied after the setup and before the call in question. The timed
 * helpers are checked by stepping many frames and counting how often a callback ran.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"
#include "game/core/util/ComponentExtension.h"
#include "game/core/util/DateTimeExtension.h"
#include "game/core/util/DictionaryExtension.h"
#include "game/core/util/IEnumerableExtension.h"
#include "game/core/util/IListExtension.h"
#include "game/core/util/RoutineExtensions.h"
#include "game/core/util/TransformExtension.h"
#include "game/core/util/Utilities.h"
#include "game/core/util/Vector2Extension.h"
#include "game/core/util/Vector3Extension.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace {

using namespace Library::Extensions;
using testing_support::Recorder;

// Adds nothing to the world fixture; it only gives these tests a suite name.
class ExtensionsTest : public testing_support::WorldTest {};

TEST(VectorExtensionTest, LerpClampsAlphaAndRotateTurnsCounterClockwise) {
  // An alpha of 1.7 is held at 1 and gives the end point; the -1 below is held at 0 and gives the
  // start.
  engine::Vec3 v = Vector3Extension::Lerp(engine::easing::Linear, {0, 0, 0}, {2, 4, 6}, 1.7f);
  EXPECT_EQ(v, (engine::Vec3{2, 4, 6}));
  v = Vector3Extension::Lerp(engine::easing::Linear, {0, 0, 0}, {2, 4, 6}, -1);
  EXPECT_EQ(v, (engine::Vec3{0, 0, 0}));
  // A quarter turn takes (1, 0) about the origin to (0, 1). Rounding in the sine and cosine calls
  // for a tolerance. The input z of 5 is not carried over: the result's z is exactly 0.
  engine::Vec3 r = Vector2Extension::Rotate2D({1, 0, 5}, {0, 0}, 90);
  EXPECT_NEAR(r.x, 0, 1e-6);
  EXPECT_NEAR(r.y, 1, 1e-6);
  EXPECT_EQ(r.z, 0);
  EXPECT_EQ(Vector3Extension::ToString({1, 2.5f, -3}, true), "(1.0000, 2.5000, -3.0000)");
}

TEST(UtilitiesTest, IncreasingDotsCycle) {
  EXPECT_EQ(Utilities::GetIncreasingDots(""), ".");
  EXPECT_EQ(Utilities::GetIncreasingDots("."), "..");
  EXPECT_EQ(Utilities::GetIncreasingDots(".."), "...");
  // Three dots wrap round to none, so the cycle has four states; a text that is not part of it
  // starts again at one dot.
  EXPECT_EQ(Utilities::GetIncreasingDots("..."), "");
  EXPECT_EQ(Utilities::GetIncreasingDots("abc"), ".");
}

TEST(DateTimeExtensionTest, UnixTimesReadAndCutTowardZero) {
  using D = DateTimeExtension;
  D::DateTime fallback = D::FromUnixTime(42);
  EXPECT_EQ(D::FromUnixTime("abc", fallback), fallback);
  EXPECT_EQ(D::FromUnixTime("", fallback), fallback);
  // Blanks around the digits are accepted, whereas the empty and the non-numeric text above give
  // the fallback.
  EXPECT_EQ(D::ToUnixTime(D::FromUnixTime(" 1700000000 ", fallback)), 1700000000);
  EXPECT_EQ(D::FromUnixTime("999999999999999", fallback), fallback);  // past the year 9999
  EXPECT_EQ(D::ToUnixTime(D::Epoch + std::chrono::milliseconds(1900)), 1);
  // The cut is toward zero: -1.9 seconds gives -1, where rounding down would give -2.
  EXPECT_EQ(D::ToUnixTime(D::Epoch - std::chrono::milliseconds(1900)), -1);
}

TEST(CollectionExtensionTest, SafeMapAccessAndRandomPicks) {
  std::map<std::string, int> m;
  DictionaryExtension::AddSafe(m, std::string("a"), 1);
  DictionaryExtension::AddSafe(m, std::string("a"), 2);
  // Adding a key a second time replaces its value and does not keep the first.
  EXPECT_EQ(m["a"], 2);
  EXPECT_EQ(DictionaryExtension::GetSafe(m, std::string("b"), 7), 7);
  std::vector<int> empty;
  EXPECT_EQ(IEnumerableExtension::GetRandomElement(empty), 0);
  // The cast gives the null a pointer type, so the pointer form is called. With nothing to pick
  // from, the result is the element type's default value, here 0.
  EXPECT_EQ(IEnumerableExtension::GetRandomElement(static_cast<const std::vector<int>*>(nullptr)), 0);
  EXPECT_EQ(Utilities::GetRandomElement(empty), 0);
  std::vector<int> one{5};
  IListExtension::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{5});
}

TEST(CollectionExtensionTest, ShuffleOfTwoSwapsAboutHalfTheTime) {
  engine::Random random(7);
  int swapped = 0;
  for (int i = 0; i < 2000; ++i) {
    std::vector<int> two{1, 2};
    IListExtension::Shuffle(two, random);
    swapped += two[0] == 2;
  }
  // A fair shuffle of 2000 pairs swaps about 1000, with a standard deviation near 22, so limits
  // 150 away on either side leave ample room. The fixed seed makes each run give the same count.
  EXPECT_GT(swapped, 850);
  EXPECT_LT(swapped, 1150);
}

TEST(CollectionExtensionTest, ShuffleArrayIsFixedByItsSeed) {
  // The second vector is copied before any shuffle, so both start in the same order even if the
  // helper changes its input.
  std::vector<int> a{1, 2, 3, 4, 5, 6, 7, 8}, b = a;
  EXPECT_EQ(Utilities::ShuffleArray(a, 99), Utilities::ShuffleArray(b, 99));
}

TEST_F(ExtensionsTest, FetchComponentInChildMakesTheChildOnce) {
  engine::SceneObject* parent = world().CreateObject("Parent");
  engine::AudioSource* source = nullptr;
  // True means the child was made by this call. The second call returns false, gives back the same
  // component and leaves the parent with one child.
  EXPECT_TRUE(TransformExtension::FetchComponentInChild(parent->transform(), "Speaker", source));
  ASSERT_NE(source, nullptr);
  engine::AudioSource* again = nullptr;
  EXPECT_FALSE(TransformExtension::FetchComponentInChild(parent->transform(), "Speaker", again));
  EXPECT_EQ(again, source);
  EXPECT_EQ(parent->ChildCount(), 1);
}

TEST_F(ExtensionsTest, DeepSearchesGoDirectChildFirstThenDepthFirst) {
  engine::SceneObject* root = world().CreateObject("Root");
  engine::SceneObject* a = world().CreateObject("A", root);
  // This "X" hangs under A, which was created before the direct child, so a plain depth-first walk
  // would reach it first. The search from the root is expected to prefer the direct child all the
  // same.
  engine::SceneObject* deep = world().CreateObject("X", a);
  engine::SceneObject* direct = world().CreateObject("X", root);
  world().CreateObject("X", direct);
  EXPECT_EQ(TransformExtension::FindDeepChild(root->transform(), "X"), &direct->transform());
  EXPECT_EQ(TransformExtension::FindDeepChild(a->transform(), "X"), &deep->transform());
  // The count includes the "X" that sits below another "X", so the walk does not stop at a match.
  EXPECT_EQ(TransformExtension::FindAllDeepChildren(root->transform(), "X").size(), 3u);
  std::vector<std::string> path{"A", "X"};
  EXPECT_EQ(TransformExtension::FindByHierarchy(root->transform(), path), &deep->transform());
  path = {"A", "Nope"};
  // Each name in the path must match in turn; a failure at the last one gives null, not the
  // deepest object reached.
  EXPECT_EQ(TransformExtension::FindByHierarchy(root->transform(), path), nullptr);
  EXPECT_EQ(ComponentExtension::GetAnalyticsName(*deep->AddComponent<Recorder>()), "Root.A.X");
}

TEST_F(ExtensionsTest, TransformRecordsRoundTrip) {
  engine::SceneObject* a = world().CreateObject("A");
  a->transform().SetLocalPosition({1, 2, 3});
  a->transform().SetLocalScale({2, 2, 1});
  a->transform().SetLocalEulerAngles({0, 0, 30});
  nlohmann::json node = TransformExtension::ToJSON(a->transform(), nullptr);
  engine::SceneObject* b = world().CreateObject("B");
  TransformExtension::FromJSON(b->transform(), node);
  EXPECT_EQ(b->transform().LocalPosition(), a->transform().LocalPosition());
  EXPECT_EQ(b->transform().LocalScale(), a->transform().LocalScale());
  // Position and scale must come back exactly, while the angle is allowed a small drift.
  EXPECT_NEAR(b->transform().LocalEulerAngles().z, 30, 1e-3);
}

// A transform set to the very value it holds raises no change; any other value, a zero of the other
// sign included, is set and raises one.
TEST_F(ExtensionsTest, SetLocalPositionIfChangedSkipsOnlyTheSameBits) {
  struct Case {
    const char* name;
    engine::Vec3 start, set;
    bool changes;
  };
  const Case cases[] = {
      {"the same value", {1, 2, 3}, {1, 2, 3}, false},
      {"one axis moved", {1, 2, 3}, {1, 2.5f, 3}, true},
      {"a float step away", {1, 2, 3}, {1, 2, std::nextafter(3.f, 4.f)}, true},
      {"zero of the other sign", {0, 0, 0}, {-0.f, 0, 0}, true},
  };
  // Tracking is turned on before any object is moved, since the checks depend on the changes being
  // listed.
  world().TrackTransformChanges();
  std::vector<engine::Ref<engine::SceneObject>> changed;
  for (const Case& c : cases) {
    engine::SceneObject* object = world().CreateObject("Moved");
    object->transform().SetLocalPosition(c.start);
    // Placing the object at its start raised a change of its own. Taking it here leaves the list
    // to show only what the call under test does.
    world().TakeChangedTransforms(changed);
    TransformExtension::SetLocalPositionIfChanged(object->transform(), c.set);
    world().TakeChangedTransforms(changed);
    EXPECT_EQ(!changed.empty(), c.changes) << c.name;
    // Plain comparison treats 0 and -0 as equal, so the position check below would pass even if
    // the sign had been lost; the sign bit is therefore compared on its own.
    EXPECT_EQ(std::signbit(object->transform().LocalPosition().x), std::signbit(c.set.x)) << c.name;
    EXPECT_EQ(object->transform().LocalPosition(), c.set) << c.name;
  }
}

// Under a turned and scaled parent: the pose the transform already holds raises no change; any other
// ends exactly as SetPose leaves a twin.
TEST_F(ExtensionsTest, SetPoseIfChangedSkipsThePoseHeldAndOtherwiseActsAsSetPose) {
  world().TrackTransformChanges();
  engine::SceneObject* parent = world().CreateObject("Parent");
  parent->transform().SetLocalPosition({3, -1, 2});
  parent->transform().SetLocalEulerAngles({0, 0, 37});
  parent->transform().SetLocalScale({1.5f, 0.5f, 1});
  engine::SceneObject* hand = world().CreateObject("Hand", parent);
  // The twin shares the hand's parent, so the same pose must leave both with identical local
  // values, and the comparisons at the end can be exact.
  engine::SceneObject* twin = world().CreateObject("Twin", parent);
  const engine::Vec3 at{0.3f, 1.7f, -0.2f};
  const engine::Quat turn = engine::Quat::Euler(0, 0, 12);
  hand->transform().SetPose(at, turn);
  std::vector<engine::Ref<engine::SceneObject>> changed;
  // Empties the list of the changes made while setting up, so that the next take shows only the
  // repeated pose.
  world().TakeChangedTransforms(changed);

  TransformExtension::SetPoseIfChanged(hand->transform(), at, turn);
  world().TakeChangedTransforms(changed);
  EXPECT_TRUE(changed.empty()) << "the pose it holds";

  const engine::Vec3 moved{0.3f, 1.8f, -0.2f};
  const engine::Quat turned = engine::Quat::Euler(0, 0, 13);
  TransformExtension::SetPoseIfChanged(hand->transform(), moved, turned);
  twin->transform().SetPose(moved, turned);
  world().TakeChangedTransforms(changed);
  EXPECT_FALSE(changed.empty());
  EXPECT_EQ(hand->transform().LocalPosition(), twin->transform().LocalPosition());
  EXPECT_EQ(hand->transform().LocalRotation(), twin->transform().LocalRotation());
}

TEST_F(ExtensionsTest, InvokeContinuousRunsTimesPlusOne) {
  // The count is of repeats after the first run: 2 gives three runs, and 0 still gives one.
  struct Case {
    int times, expected;
  } cases[] = {{2, 3}, {0, 1}};
  for (const Case& c : cases) {
    engine::SceneObject* host = world().CreateObject("Host");
    int runs = 0;
    RoutineExtensions::InvokeContinuous(*host->AddComponent<Recorder>(), [&] { ++runs; }, 0.1f, c.times);
    // These are more frames than the expected runs need, so one run too many would be counted as
    // well.
    Step(120);
    EXPECT_EQ(runs, c.expected) << c.times;
    // The callback refers to a counter local to this pass of the loop, so its host is destroyed
    // before the counter goes out of scope.
    world().DestroyNow(host);
  }
  EXPECT_TRUE(LogHas("Times: 2"));
}

TEST_F(ExtensionsTest, AnEndlessInvokeStopsWithItsComponent) {
  engine::SceneObject* host = world().CreateObject("Host");
  int runs = 0;
  // A count of -1 sets no end, which leaves the life of the component as the only limit.
  RoutineExtensions::InvokeContinuous(*host->AddComponent<Recorder>(), [&] { ++runs; }, 0.1f, -1);
  Step(65);
  EXPECT_GE(runs, 9);
  // Removed at once and not at the end of a frame, so the count taken next is final and the 30
  // further steps must not change it.
  world().DestroyNow(host);
  int before = runs;
  Step(30);
  EXPECT_EQ(runs, before);
}

}  // namespace
