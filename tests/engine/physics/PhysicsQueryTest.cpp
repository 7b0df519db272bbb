#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::Collider2D;
using engine::ContactFilter2D;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
using testing::ElementsAre;

namespace {

class PhysicsQueryTest : public physics_test::PhysicsTest {};

TEST_F(PhysicsQueryTest, OverlapColliderComesNearestZFirstWithTiesByInstanceId) {
  // Made in an order that differs from the expected one, so the order must come from the sort.
  Box("Far", {0, 0, 5});
  Box("TieB", {0.2f, 0, 1});
  Box("Near", {0.1f, 0, -3});
  Box("TieC", {-0.2f, 0, 1});
  auto* probe = Box("Probe", {0, 0, 0}, {0.5f, 0.5f})->GetComponent<Collider2D>();
  Ref<Collider2D> results[8];
  int n = physics().OverlapCollider(*probe, {}, results);
  EXPECT_THAT(Names(results, n), ElementsAre("Near", "TieB", "TieC", "Far")) << "the probe itself is left out";

  // A small buffer keeps the nearest ones.
  Ref<Collider2D> two[2];
  n = physics().OverlapCollider(*probe, {}, two);
  EXPECT_THAT(Names(two, n), ElementsAre("Near", "TieB"));
}

TEST_F(PhysicsQueryTest, PointQueryFindsEveryColliderContainingThePointNearestFirst) {
  Box("Back", {0, 0, 2}, {4, 4});
  Box("Front", {0.5f, 0, -1}, {2, 2});
  Box("Aside", {10, 0, -5});
  auto* circle = world().CreateObject("Circle");
  circle->transform().SetPosition({0, 0.5f, 0});
  circle->AddComponent<engine::CircleCollider2D>()->SetRadius(1);
  Ref<Collider2D> results[8];
  int n = physics().OverlapPointAll({0.2f, 0.2f}, {}, results);
  EXPECT_THAT(Names(results, n), ElementsAre("Front", "Circle", "Back"));
  EXPECT_EQ(physics().OverlapPoint({0.2f, 0.2f})->Owner().Name(), "Front");
  EXPECT_EQ(physics().OverlapPoint({50, 50}), nullptr);
}

struct FilterCase {
  const char* name;
  ContactFilter2D filter;
  std::vector<std::string> expected;
};

TEST_F(PhysicsQueryTest, ContactFilterNarrowsByLayerTriggerAndDepth) {
  int layer8 = world().GetContent().Build().LayerIndex("Layer_8");
  int layer9 = world().GetContent().Build().LayerIndex("Layer_9");
  ASSERT_EQ(layer8, 8);
  Box("Plain", {0, 0, 0})->SetLayer(layer8);
  auto* trigger = Box("Trigger", {0, 0, 1});
  trigger->SetLayer(layer8);
  trigger->GetComponent<Collider2D>()->SetIsTrigger(true);
  Box("Touch", {0, 0, 2})->SetLayer(layer9);
  Box("Deep", {0, 0, 10});

  const FilterCase cases[] = {
      {"no filter", {}, {"Plain", "Trigger", "Touch", "Deep"}},
      {"layer 8", ContactFilter2D{}.SetLayerMask(1u << layer8), {"Plain", "Trigger"}},
      {"layer 9", ContactFilter2D{}.SetLayerMask(1u << layer9), {"Touch"}},
      {"empty mask", ContactFilter2D{}.SetLayerMask(0), {}},
      {"no triggers", [] { ContactFilter2D f; f.useTriggers = false; return f; }(), {"Plain", "Touch", "Deep"}},
      {"depth 1..2", ContactFilter2D{}.SetDepth(1, 2), {"Trigger", "Touch"}},
      {"depth and layer", ContactFilter2D{}.SetDepth(0.5f, 20).SetLayerMask(1u << layer8), {"Trigger"}},
  };
  for (const auto& c : cases) {
    Ref<Collider2D> results[8];
    int n = physics().OverlapPointAll({0, 0}, c.filter, results);
    EXPECT_EQ(Names(results, n), c.expected) << c.name;
    n = physics().OverlapBox({0, 0}, {0.5f, 0.5f}, 30, c.filter, results);
    EXPECT_EQ(Names(results, n), c.expected) << c.name << " (box)";
  }
}

TEST_F(PhysicsQueryTest, QueriesSeeMovesMadeEarlierInTheFrame) {
  auto* o = Box("Mover", {0, 0, 0});
  EXPECT_NE(physics().OverlapPoint({0, 0}), nullptr);
  o->transform().SetPosition({5, 0, 0});
  EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr) << "no frame stepped: the query syncs first";
  EXPECT_NE(physics().OverlapPoint({5, 0}), nullptr);

  // Moving a parent moves the shape too.
  auto* parent = world().CreateObject("Parent");
  Box("Child", {0, 0, 0}, {1, 1}, parent);
  parent->transform().SetPosition({0, 20, 0});
  auto* hit = physics().OverlapPoint({0, 20});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->Owner().Name(), "Child");
}

TEST_F(PhysicsQueryTest, ShapesFollowRotationAndRebuildOnScale) {
  auto* o = Box("Bar", {0, 0, 0}, {4, 0.5f});
  EXPECT_NE(physics().OverlapPoint({1.8f, 0}), nullptr);
  EXPECT_EQ(physics().OverlapPoint({0, 1.8f}), nullptr);
  o->transform().SetEulerAngles({0, 0, 90});
  EXPECT_EQ(physics().OverlapPoint({1.8f, 0}), nullptr);
  EXPECT_NE(physics().OverlapPoint({0, 1.8f}), nullptr);
  o->transform().SetLocalScale({2, 2, 1});
  EXPECT_NE(physics().OverlapPoint({0, 3.8f}), nullptr) << "scale grows the shape";
  o->transform().SetLocalScale({0.5f, 0.5f, 1});
  EXPECT_EQ(physics().OverlapPoint({0, 1.8f}), nullptr) << "and shrinks it";
}

TEST_F(PhysicsQueryTest, RaycastReturnsHitsNearestFirstWithPointAndNormal) {
  Box("Top", {0, 5, 0}, {2, 1});
  Box("Middle", {0, 2, 0}, {2, 1});
  Box("Aside", {5, 2, 0}, {1, 1});
  engine::RaycastHit2D hits[4];
  int n = physics().RaycastAll({0, 10}, {0, -3}, 20, {}, hits);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].collider->Owner().Name(), "Top");
  EXPECT_NEAR(hits[0].point.y, 5.5f, 1e-3);
  EXPECT_NEAR(hits[0].normal.y, 1, 1e-4);
  EXPECT_NEAR(hits[0].distance, 4.5f, 1e-3);
  EXPECT_EQ(hits[1].collider->Owner().Name(), "Middle");
  EXPECT_NEAR(hits[1].distance, 7.5f, 1e-3);

  auto nearest = physics().Raycast({0, 10}, {0, -1}, 4);
  EXPECT_FALSE(nearest) << "too short to reach";
  nearest = physics().Raycast({0, 10}, {0, -1}, 5);
  ASSERT_TRUE(nearest);
  EXPECT_EQ(nearest.collider->Owner().Name(), "Top");
}

TEST_F(PhysicsQueryTest, RayWithoutDirectionFindsCollidersAroundItsOriginAtDistanceZero) {
  Box("Under", {0, 0, 1});
  Box("Over", {0, 0, -1});
  Box("Below", {0, -3, 0});
  engine::RaycastHit2D hits[10];
  int n = physics().RaycastAll({0, 0}, {0, 0}, 500, {}, hits);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[0].collider->Owner().Name(), "Over");
  EXPECT_EQ(hits[1].collider->Owner().Name(), "Under");
  EXPECT_EQ(hits[0].distance, 0);

  // A ray that starts inside a collider hits it at its origin, then goes on to the next.
  n = physics().RaycastAll({0, 0}, {0, -1}, 10, {}, hits);
  ASSERT_EQ(n, 3);
  EXPECT_EQ(hits[2].collider->Owner().Name(), "Below");
  EXPECT_NEAR(hits[2].distance, 2.5f, 1e-3);
}

TEST_F(PhysicsQueryTest, DestroyedAndDisabledCollidersAreNotFound) {
  auto* gone = Box("Gone", {0, 0, 0});
  auto* later = Box("Later", {0, 0, 1});
  auto* off = Box("Off", {0, 0, 2});
  auto* inactive = Box("Inactive", {0, 0, 3});
  Box("Stays", {0, 0, 4});
  world().DestroyNow(gone);
  world().Destroy(later);
  off->GetComponent<Collider2D>()->SetEnabled(false);
  inactive->SetActive(false);
  Ref<Collider2D> results[8];
  int n = physics().OverlapPointAll({0, 0}, {}, results);
  EXPECT_THAT(Names(results, n), ElementsAre("Later", "Stays")) << "a deferred destroy waits for the frame's end";
  Step();
  n = physics().OverlapPointAll({0, 0}, {}, results);
  EXPECT_THAT(Names(results, n), ElementsAre("Stays"));
  off->GetComponent<Collider2D>()->SetEnabled(true);
  n = physics().OverlapPointAll({0, 0}, {}, results);
  EXPECT_THAT(Names(results, n), ElementsAre("Off", "Stays"));
}

TEST_F(PhysicsQueryTest, QueryResultsHeldAcrossADestroyReadEmpty) {
  auto* o = Box("Held", {0, 0, 0});
  Ref<Collider2D> results[1];
  ASSERT_EQ(physics().OverlapPointAll({0, 0}, {}, results), 1);
  world().DestroyNow(o);
  EXPECT_EQ(results[0].Get(), nullptr);
}

TEST_F(PhysicsQueryTest, BadQueryInputIsLoggedAndFindsNothing) {
  Box("Thing", {0, 0, 0});
  float nan = std::numeric_limits<float>::quiet_NaN();
  Ref<Collider2D> results[4];
  engine::RaycastHit2D hits[4];
  EXPECT_EQ(physics().OverlapPointAll({nan, 0}, {}, results), 0);
  EXPECT_EQ(physics().OverlapBox({0, 0}, {0, 1}, 0, {}, results), 0);
  EXPECT_EQ(physics().OverlapBox({0, 0}, {-1, 1}, 0, {}, results), 0);
  EXPECT_EQ(physics().OverlapCircle({0, 0}, 0, {}, results), 0);
  EXPECT_EQ(physics().RaycastAll({0, 0}, {nan, 1}, 5, {}, hits), 0);
  EXPECT_EQ(physics().RaycastAll({0, 5}, {0, -1}, std::numeric_limits<float>::infinity(), {}, hits), 1)
      << "an endless ray is cut to a long one";
  EXPECT_TRUE(LogHas("not a number"));
  EXPECT_TRUE(LogHas("box query of size"));
}

TEST_F(PhysicsQueryTest, OverlapCircleAndBoxTouchOnlyWhatTheyCover) {
  Box("Left", {-2, 0, 0});
  Box("Right", {2, 0, 0});
  Ref<Collider2D> results[4];
  int n = physics().OverlapCircle({-1, 0}, 0.6f, {}, results);
  EXPECT_THAT(Names(results, n), ElementsAre("Left"));
  n = physics().OverlapBox({0, 0}, {3.2f, 0.2f}, 0, {}, results);
  EXPECT_THAT(Names(results, n), ElementsAre("Left", "Right"));
  n = physics().OverlapBox({0, 0}, {3.2f, 0.2f}, 90, {}, results);
  EXPECT_EQ(n, 0);
}

}  // namespace
