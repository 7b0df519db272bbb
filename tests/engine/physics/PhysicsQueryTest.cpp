#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include <fmt/format.h>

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

TEST_F(PhysicsQueryTest, AFullBufferKeepsTheNearestThatReallyOverlapNotThoseWhoseBoundsDo) {
  // Circles off the probe's corner share its bounds but not its shape; they are nearer in depth
  // and more than the buffer takes, so only the exact tests keep them out.
  for (int i = 0; i < 40; ++i) {
    auto* corner = world().CreateObject(fmt::format("Corner{}", i));
    corner->transform().SetPosition({1.3f, 1.3f, -10.0f + i * 0.1f});
    corner->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
  }
  for (int i = 0; i < 5; ++i) Box(fmt::format("Real{}", i), {0.2f * i, 0, 5.0f - i});
  Ref<Collider2D> three[3];
  int n = physics().OverlapCircle({0, 0}, 1, {}, three);
  EXPECT_THAT(Names(three, n), ElementsAre("Real4", "Real3", "Real2"));
  Ref<Collider2D> all[64];
  n = physics().OverlapCircle({0, 0}, 1, {}, all);
  EXPECT_THAT(Names(all, n), ElementsAre("Real4", "Real3", "Real2", "Real1", "Real0"));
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

TEST_F(PhysicsQueryTest, WhatQueriesFilterOnFollowsChangesMadeAfterTheShapesWereBuilt) {
  int layer8 = world().GetContent().Build().LayerIndex("Layer_8");
  auto* parent = world().CreateObject("Shelf");
  auto* cup = Box("Cup", {0, 0, 1}, {1, 1}, parent);
  Box("Plate", {0, 0, 2});
  Ref<Collider2D> results[4];
  ASSERT_THAT(Names(results, physics().OverlapPointAll({0, 0}, {}, results)), ElementsAre("Cup", "Plate"));

  cup->SetLayer(layer8);
  auto onLayer8 = ContactFilter2D{}.SetLayerMask(1u << layer8);
  EXPECT_THAT(Names(results, physics().OverlapPointAll({0, 0}, onLayer8, results)), ElementsAre("Cup"));
  cup->GetComponent<Collider2D>()->SetIsTrigger(true);
  ContactFilter2D noTriggers;
  noTriggers.useTriggers = false;
  EXPECT_THAT(Names(results, physics().OverlapPointAll({0, 0}, noTriggers, results)), ElementsAre("Plate"));
  parent->transform().SetPosition({0, 0, 5});
  EXPECT_THAT(Names(results, physics().OverlapPointAll({0, 0}, {}, results)), ElementsAre("Plate", "Cup"))
      << "the parent's move carries the cup behind the plate";
  EXPECT_THAT(Names(results, physics().OverlapPointAll({0, 0}, ContactFilter2D{}.SetDepth(5.5f, 7), results)),
              ElementsAre("Cup"));
}

// Colliders without bodies are looked up by layer while no dynamic body exists: a layer change
// must carry a collider over, for point, shape and ray queries alike, and back again.
TEST_F(PhysicsQueryTest, ALayerChangeCarriesAColliderOverToTheQueriesOfItsNewLayer) {
  int layer8 = world().GetContent().Build().LayerIndex("Layer_8");
  int layer9 = world().GetContent().Build().LayerIndex("Layer_9");
  auto* cup = Box("Cup", {0, 0, 1});
  cup->SetLayer(layer8);
  Box("Plate", {0, 0, 2})->SetLayer(layer9);
  const auto on8 = ContactFilter2D{}.SetLayerMask(1u << layer8), on9 = ContactFilter2D{}.SetLayerMask(1u << layer9);
  const auto both = ContactFilter2D{}.SetLayerMask((1u << layer8) | (1u << layer9));
  auto found = [&](const ContactFilter2D& filter) {
    Ref<Collider2D> results[4];
    std::vector<std::string> byPoint = Names(results, physics().OverlapPointAll({0, 0}, filter, results));
    EXPECT_EQ(Names(results, physics().OverlapBox({0, 0}, {0.5f, 0.5f}, 0, filter, results)), byPoint);
    engine::RaycastHit2D hits[4];
    int n = physics().RaycastAll({-5, 0}, {1, 0}, 10, filter, hits);
    std::vector<std::string> byRay;
    for (int i = 0; i < n; ++i) byRay.push_back(hits[i].collider->Owner().Name());
    EXPECT_EQ(byRay, byPoint);
    return byPoint;
  };
  EXPECT_THAT(found(on8), ElementsAre("Cup"));
  EXPECT_THAT(found(both), ElementsAre("Cup", "Plate"));
  cup->SetLayer(layer9);
  EXPECT_THAT(found(on8), ElementsAre());
  EXPECT_THAT(found(on9), ElementsAre("Cup", "Plate"));
  cup->transform().SetPosition({0, 0.2f, 1});  // moved while on its new layer
  EXPECT_THAT(found(on9), ElementsAre("Cup", "Plate"));
  cup->SetLayer(layer8);
  EXPECT_THAT(found(on8), ElementsAre("Cup"));
  EXPECT_THAT(found(on9), ElementsAre("Plate"));
}

// Colliders without bodies are taken into the trees that point and ray queries walk only when such
// a query comes; everything that happened to them before (moves, layer changes, new colliders,
// colliders gone, many made and gone at once) and after must show in its answers.
TEST_F(PhysicsQueryTest, PointAndRayQueriesSeeEveryChangeMadeWhileOnlyOverlapsWereAsked) {
  int layer8 = world().GetContent().Build().LayerIndex("Layer_8");
  std::vector<engine::SceneObject*> row;
  for (int i = 0; i < 30; ++i) row.push_back(Box(fmt::format("B{}", i), {static_cast<float>(i), 0, 0}, {0.5f, 0.5f}));
  auto* probe = Box("Probe", {50, 50, 0})->GetComponent<Collider2D>();
  auto point = [&](Vec2 at, const ContactFilter2D& filter = {}) {
    Ref<Collider2D> results[8];
    return Names(results, physics().OverlapPointAll(at, filter, results));
  };
  auto ray = [&](const ContactFilter2D& filter = {}) {
    engine::RaycastHit2D hits[64];
    int n = physics().RaycastAll({-1, 0}, {1, 0}, 200, filter, hits);
    std::vector<std::string> names;
    for (int i = 0; i < n; ++i) names.push_back(hits[i].collider->Owner().Name());
    return names;
  };
  auto overlaps = [&] {
    Ref<Collider2D> results[8];
    return Names(results, physics().OverlapCollider(*probe, {}, results));
  };
  auto churn = [&](const char* prefix) {
    // Many made and gone before any tree walk, as a scene cleared after loading.
    std::vector<engine::SceneObject*> brief;
    for (int i = 0; i < 200; ++i) brief.push_back(Box(fmt::format("{}{}", prefix, i), {0.5f, 3, 0}));
    EXPECT_THAT(overlaps(), ElementsAre());
    for (engine::SceneObject* o : brief) world().DestroyNow(o);
  };

  EXPECT_THAT(overlaps(), ElementsAre());  // synced and parked; the grids answer this one
  churn("Brief");
  row[5]->transform().SetPosition({100, 0, 0});
  world().DestroyNow(row[7]);
  row[9]->SetLayer(layer8);
  Box("Late", {20, 0, -1}, {0.5f, 0.5f});
  EXPECT_THAT(overlaps(), ElementsAre());
  EXPECT_THAT(point({100, 0}), ElementsAre("B5"));
  EXPECT_THAT(point({5, 0}), ElementsAre());
  EXPECT_THAT(point({7, 0}), ElementsAre());
  EXPECT_THAT(point({9, 0}, ContactFilter2D{}.SetLayerMask(1u << layer8)), ElementsAre("B9"));
  EXPECT_THAT(point({20, 0}), ElementsAre("Late", "B20"));
  EXPECT_THAT(point({0.5f, 3}), ElementsAre());
  std::vector<std::string> expected;
  for (int i = 0; i < 30; ++i) {
    if (i == 5 || i == 7) continue;
    expected.push_back(fmt::format("B{}", i));
    if (i == 20) expected.insert(expected.end() - 1, "Late");  // at the same spot, nearer
  }
  expected.push_back("B5");
  EXPECT_EQ(ray(), expected);
  EXPECT_THAT(ray(ContactFilter2D{}.SetLayerMask(1u << layer8)), ElementsAre("B9"));

  // Once the trees hold them: moved back, gone, new, and many made and gone again.
  row[5]->transform().SetPosition({5, 0, 0});
  world().DestroyNow(row[11]);
  Box("Later", {11, 0, 0}, {0.5f, 0.5f});
  churn("Again");
  EXPECT_THAT(point({100, 0}), ElementsAre());
  EXPECT_THAT(point({5, 0}), ElementsAre("B5"));
  EXPECT_THAT(point({11, 0}), ElementsAre("Later"));
  EXPECT_THAT(point({0.5f, 3}), ElementsAre());
  expected.pop_back();
  expected.insert(expected.begin() + 5, "B5");
  std::replace(expected.begin(), expected.end(), std::string("B11"), std::string("Later"));
  EXPECT_EQ(ray(), expected);
}

// A scene cleared and the next one made: the new objects (often where the old ones lay in memory)
// answer with their own colliders, bodies and moves, and nothing of the old ones is left.
TEST_F(PhysicsQueryTest, ObjectsMadeAfterOthersWentAnswerOnlyForThemselves) {
  std::vector<engine::SceneObject*> old;
  for (int i = 0; i < 40; ++i) {
    auto* o = Box(fmt::format("Old{}", i), {static_cast<float>(i), 0, 0}, {0.5f, 0.5f});
    o->AddComponent<engine::CircleCollider2D>()->SetRadius(0.2f);
    if (i % 4 == 0) Body(o, engine::BodyType2D::Kinematic);
    old.push_back(o);
  }
  Ref<Collider2D> results[8];
  EXPECT_EQ(physics().OverlapPointAll({3, 0}, {}, results), 2);
  for (engine::SceneObject* o : old) world().DestroyNow(o);
  std::vector<engine::SceneObject*> made;
  for (int i = 0; i < 40; ++i) {
    auto* o = Box(fmt::format("New{}", i), {static_cast<float>(i), 5, 0}, {0.5f, 0.5f});
    if (i % 3 == 0) Body(o, engine::BodyType2D::Kinematic);
    made.push_back(o);
  }
  for (int i = 0; i < 40; ++i) {
    int n = physics().OverlapPointAll({static_cast<float>(i), 0}, {}, results);
    EXPECT_EQ(n, 0) << "where Old" << i << " was";
    n = physics().OverlapPointAll({static_cast<float>(i), 5}, {}, results);
    EXPECT_EQ(Names(results, n), std::vector<std::string>{fmt::format("New{}", i)});
  }
  // Moved, with and without bodies: each collider goes with its own object.
  for (int i = 0; i < 40; ++i) made[i]->transform().SetPosition({static_cast<float>(i), -5, 0});
  physics().Simulate(1.0f / 60);
  for (int i = 0; i < 40; ++i) {
    int n = physics().OverlapPointAll({static_cast<float>(i), -5}, {}, results);
    EXPECT_EQ(Names(results, n), std::vector<std::string>{fmt::format("New{}", i)});
  }
}

// The same questions asked while only colliders without bodies exist, while a dynamic body takes
// part, and after it has gone again: the answers do not change.
TEST_F(PhysicsQueryTest, AnswersDoNotDependOnWhetherADynamicBodyIsAround) {
  Box("Back", {0, 0, 2}, {4, 4});
  auto* front = Box("Front", {3, 0, -1}, {2, 2});
  auto* probe = Box("Probe", {-10, 0, 0}, {1, 1})->GetComponent<Collider2D>();
  auto ask = [&] {
    std::vector<std::string> answers;
    Ref<Collider2D> results[8];
    auto add = [&](const char* question, int n) {
      std::string line = question;
      for (const auto& name : Names(results, n)) line += " " + name;
      answers.push_back(line);
    };
    // The probe is moved between its own queries; others see it where it ended up.
    probe->transform().SetPosition({-10, 0, 0});
    add("probe far:", physics().OverlapCollider(*probe, {}, results));
    probe->transform().SetPosition({1.5f, 0, 0});
    add("probe between:", physics().OverlapCollider(*probe, {}, results));
    add("point at probe:", physics().OverlapPointAll({1.5f, 0.4f}, {}, results));
    add("box:", physics().OverlapBox({2.5f, 0}, {0.5f, 0.5f}, 0, {}, results));
    engine::RaycastHit2D hits[8];
    int n = physics().RaycastAll({10, 0.1f}, {-1, 0}, 20, {}, hits);
    std::string line = "ray:";
    for (int i = 0; i < n; ++i) line += " " + hits[i].collider->Owner().Name() + "@" + std::to_string(hits[i].distance);
    answers.push_back(line);
    front->transform().SetPosition({30, 0, -1});
    add("front moved away:", physics().OverlapPointAll({3, 0}, {}, results));
    front->transform().SetPosition({3, 0, -1});
    return answers;
  };
  auto alone = ask();
  EXPECT_THAT(alone, testing::Contains("probe between: Front Back"));
  EXPECT_THAT(alone, testing::Contains("point at probe: Probe Back"));
  EXPECT_THAT(alone, testing::Contains("box: Front"));
  EXPECT_THAT(alone, testing::Contains("front moved away:"));

  auto* ball = Box("Ball", {50, 0, 0}, {0.5f, 0.5f});
  auto* rb = Body(ball);
  rb->SetGravityScale(0);
  Step();
  EXPECT_EQ(ask(), alone) << "with a dynamic body";
  rb->SetBodyType(engine::BodyType2D::Kinematic);
  Step();
  EXPECT_EQ(ask(), alone) << "with its body turned kinematic";
  rb->SetBodyType(engine::BodyType2D::Dynamic);
  Step();
  world().DestroyNow(ball);
  Step();
  EXPECT_EQ(ask(), alone) << "after it went";
}

TEST_F(PhysicsQueryTest, AColliderOfSeveralPiecesIsListedOnceAtItsNearest) {
  // An L of two convex pieces.
  auto* l = world().CreateObject("L");
  l->AddComponent<engine::PolygonCollider2D>()->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  Box("Other", {5, 0.5f, 0});
  Ref<Collider2D> results[4];
  EXPECT_THAT(Names(results, physics().OverlapBox({1.5f, 1.5f}, {4, 4}, 0, {}, results)), ElementsAre("L"));
  engine::RaycastHit2D hits[4];
  // Along y = 0.5 the ray crosses the foot of the L; along x = 0.5 it meets the upright first.
  int n = physics().RaycastAll({0.5f, 10}, {0, -1}, 20, {}, hits);
  ASSERT_EQ(n, 1);
  EXPECT_NEAR(hits[0].distance, 7, 1e-3);
  n = physics().RaycastAll({10, 0.5f}, {-1, 0}, 20, {}, hits);
  ASSERT_EQ(n, 2);
  EXPECT_EQ(hits[1].collider->Owner().Name(), "L");
  EXPECT_NEAR(hits[1].distance, 7, 1e-3);
}

TEST_F(PhysicsQueryTest, CollidersLeftAfterOthersWentStillAnswerForThemselves) {
  std::vector<engine::SceneObject*> made;
  for (int i = 0; i < 6; ++i) made.push_back(Box("Box" + std::to_string(i), {i * 3.0f, 0, 0}));
  ASSERT_NE(physics().OverlapPoint({0, 0}), nullptr);
  world().DestroyNow(made[0]);
  world().DestroyNow(made[2]);
  made[4]->GetComponent<Collider2D>()->SetEnabled(false);
  for (int i : {1, 3, 5}) {
    auto* hit = physics().OverlapPoint({i * 3.0f, 0});
    ASSERT_NE(hit, nullptr) << i;
    EXPECT_EQ(hit->Owner().Name(), "Box" + std::to_string(i));
  }
  EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(physics().OverlapPoint({12, 0}), nullptr);

  // Contacts still name the right colliders.
  auto* ball = Box("Ball", {15, 1.2f, 0});
  Body(ball);
  auto* log = ball->AddComponent<physics_test::ContactLog>();
  Step(30);
  EXPECT_THAT(log->events, testing::Contains("enter:Ball->Box5"));
}

struct SkinCase {
  const char* name;
  Vec3 probeAt;
  Vec2 offset;         // of the other box's centre from the probe's; both boxes are 1 x 1
  float otherDegrees;  // the other box's turn about z
  bool found;
};

TEST_F(PhysicsQueryTest, BoxesOverlapWithinTheirSkinsOfTwoHundredthsAndNoFurther) {
  // Every polygon carries a skin of 0.01 units: two boxes meet once their faces are nearer than
  // 0.02, whether they stand square to each other or not, near the origin or far from it.
  const float corner = 0.5f + std::sqrt(0.5f);  // centre to centre, a turned box's corner at a face
  const SkinCase cases[] = {
      {"overlapping", {0, 0, 0}, {0.7f, 0.2f}, 0, true},
      {"faces touching", {0, 0, 0}, {1, 0}, 0, true},
      {"face gap within the skins", {0, 0, 0}, {1.019f, 0.3f}, 0, true},
      {"face gap past the skins", {0, 0, 0}, {1.021f, 0.3f}, 0, false},
      {"corner gap within the skins", {0, 0, 0}, {1.013f, 1.013f}, 0, true},
      {"corner gap past the skins", {0, 0, 0}, {1.015f, 1.015f}, 0, false},
      {"far out, within", {1000, -500, 0}, {1.017f, 0}, 0, true},
      {"far out, past", {1000, -500, 0}, {1.023f, 0}, 0, false},
      {"turned, within", {0, 0, 0}, {corner + 0.012f, 0}, 45, true},
      {"turned, past", {0, 0, 0}, {corner + 0.03f, 0}, 45, false},
  };
  for (const SkinCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* other = Box("Other", c.probeAt + Vec3{c.offset.x, c.offset.y, 0});
    other->transform().SetEulerAngles({0, 0, c.otherDegrees});
    auto* probe = Box("Probe", c.probeAt)->GetComponent<Collider2D>();
    Ref<Collider2D> results[4];
    EXPECT_EQ(physics().OverlapCollider(*probe, {}, results), c.found ? 1 : 0) << "a collider in physics";
    EXPECT_EQ(physics().OverlapBox({c.probeAt.x, c.probeAt.y}, {1, 1}, 0, {}, results), c.found ? 2 : 1)
        << "a box of the query's own, which also finds the probe";
    world().DestroyNow(&probe->Owner());
    world().DestroyNow(other);
  }
}

TEST_F(PhysicsQueryTest, OverlapColliderGivesEachResultsPositionAsItsTransformReadsIt) {
  auto* shelf = Box("Shelf", {0.3f, 0.1f, 2}, {2, 2});
  auto* cup = Box("Cup", {0, 0, 0}, {0.5f, 0.5f}, shelf);
  cup->transform().SetLocalPosition({-0.2f, 0.1f, -1});
  shelf->transform().SetEulerAngles({0, 0, 30});
  // Moved after the last query, with the cup along: what is given is where they stand now.
  shelf->transform().SetPosition({0.25f, -0.05f, 3});
  auto* probe = Box("Probe", {0, 0, 0})->GetComponent<Collider2D>();
  Ref<Collider2D> results[4];
  Vec3 positions[4];
  int n = physics().OverlapCollider(*probe, {}, results, positions);
  ASSERT_EQ(n, 2);
  EXPECT_THAT(Names(results, n), ElementsAre("Cup", "Shelf"));
  for (int i = 0; i < n; ++i) EXPECT_EQ(positions[i], results[i]->transform().Position()) << i;

  // Fewer places for positions than for results: the results stop there too.
  Vec3 one[1];
  EXPECT_EQ(physics().OverlapCollider(*probe, {}, results, one), 1);
  EXPECT_EQ(one[0], cup->transform().Position());
}

}  // namespace

namespace {

// What a capped overlap query should hand out: the nearest (depth, then instance id) of the objects
// it overlaps, as a walk over every one of them orders them.
class PhysicsNearestTest : public physics_test::PhysicsTest {
 protected:
  struct Member {
    float z;
    int id;
    std::string name;
    bool operator<(const Member& o) const { return z != o.z ? z < o.z : id < o.id; }
  };
  std::vector<std::string> Expected(std::vector<engine::SceneObject*> members, size_t cap) {
    std::vector<Member> ordered;
    for (engine::SceneObject* o : members)
      ordered.push_back({o->transform().Position().z, o->GetComponent<Collider2D>()->InstanceId(), o->Name()});
    std::sort(ordered.begin(), ordered.end());
    std::vector<std::string> names;
    for (size_t i = 0; i < ordered.size() && i < cap; ++i) names.push_back(ordered[i].name);
    return names;
  }
  std::vector<std::string> Asked(Collider2D& probe, size_t cap) {
    std::vector<Ref<Collider2D>> results(cap);
    return Names(results, physics().OverlapCollider(probe, {}, results));
  }
};

// Thousands of crowded colliders on two layers, made in depth order rising, falling and scattered,
// then partly moved in depth and partly destroyed: a capped query still hands out exactly the
// nearest colliders that overlap, as a walk over every collider would.
class PhysicsCrowdQueryTest : public PhysicsNearestTest {
 protected:
  std::vector<Ref<engine::SceneObject>> column_;  // the boxes under the probe

  // Three columns of boxes 0.8 wide, one unit apart (so columns never touch), stacked in y.
  void MakeCrowd(int count) {
    for (int i = 0; i < count; ++i) {
      float z = i < count / 3       ? 0.0f
                : i < 2 * count / 3 ? -0.001f * static_cast<float>(i)
                                    : 0.01f * static_cast<float>((i * 7919) % 1000);
      Vec3 at{static_cast<float>(i % 3), 0.001f * static_cast<float>(i / 3), z};
      engine::SceneObject* o = Box(fmt::format("B{}", i), at, {0.8f, 0.8f});
      // Rows take turns on two layers, whose runs the query walks side by side.
      o->SetLayer((i / 3) % 2 ? 3 : 0);
      if (i % 3 == 1) column_.emplace_back(o);
    }
  }
  // The boxes under the probe that are still there.
  std::vector<std::string> Expected(size_t cap) {
    std::vector<engine::SceneObject*> live;
    for (const Ref<engine::SceneObject>& ref : column_)
      if (engine::SceneObject* o = ref.Get()) live.push_back(o);
    return PhysicsNearestTest::Expected(live, cap);
  }
};

TEST_F(PhysicsCrowdQueryTest, ACappedQueryAmongThousandsHandsOutExactlyTheNearestThatOverlap) {
  MakeCrowd(9000);
  auto* probe = Box("Probe", {1, 1.5f, 0.5f}, {0.8f, 10})->GetComponent<Collider2D>();
  for (size_t cap : {7u, 100u, 4000u}) EXPECT_EQ(Asked(*probe, cap), Expected(cap)) << "cap " << cap;

  // New depths carry colliders across the index; some come nearest of all.
  for (size_t i = 0; i < column_.size(); i += 7) {
    engine::Transform& t = column_[i]->transform();
    float z = i % 2 ? -50.0f + 0.01f * static_cast<float>(i) : 0.003f * static_cast<float>(i);
    t.SetPosition({t.Position().x, t.Position().y, z});
  }
  for (size_t i = 3; i < column_.size(); i += 11) world().DestroyNow(column_[i].Get());
  for (size_t cap : {7u, 100u, 4000u}) EXPECT_EQ(Asked(*probe, cap), Expected(cap)) << "after the moves, cap " << cap;
}

// The same question asked of colliders in every kind of place: in one cell and across cells, wider
// than any cell (a ground), held by a body of their own (not parked), and by a probe whose reach
// spans more cells than a query walks (left to the trees): the nearest that overlap, in order.
using PhysicsCrowdPlacesTest = PhysicsNearestTest;

TEST_F(PhysicsCrowdPlacesTest, CellsGroundsBodiesAndTallProbesAllGiveTheNearestThatOverlap) {
  std::vector<engine::SceneObject*> under;  // what the probe overlaps
  // 300 small boxes around the origin, straddling cell borders, depths mixed.
  for (int i = 0; i < 300; ++i) {
    Vec3 at{-1.9f + 0.0127f * static_cast<float>(i), -1.5f + 0.01f * static_cast<float>(i % 97),
            0.05f * static_cast<float>((i * 37) % 113) - 2};
    under.push_back(Box(fmt::format("S{}", i), at, {0.5f, 0.5f}));
  }
  // A ground wider than any cell, and boxes held by kinematic bodies, among the same depths.
  under.push_back(Box("Ground", {0, -1, -1.05f}, {40, 3}));
  for (int i = 0; i < 20; ++i) {
    auto* held = Box(fmt::format("K{}", i), {-1 + 0.1f * static_cast<float>(i), 0, 0.2f * static_cast<float>(i) - 2});
    Body(held, engine::BodyType2D::Kinematic);
    under.push_back(held);
  }
  // A column far off, reached only by a probe taller than the cells a query walks.
  std::vector<engine::SceneObject*> column;
  for (int i = 0; i < 40; ++i)
    column.push_back(Box(fmt::format("C{}", i), {100, -19.5f + static_cast<float>(i), 0.1f * static_cast<float>((i * 13) % 17)},
                         {0.5f, 0.5f}));
  auto* probe = Box("Probe", {0, -0.5f, 0}, {4.5f, 4})->GetComponent<Collider2D>();
  auto* tall = Box("Tall", {100, 0, 5}, {0.5f, 60})->GetComponent<Collider2D>();
  for (size_t cap : {1u, 13u, 100u, 1000u}) {
    EXPECT_EQ(Asked(*probe, cap), Expected(under, cap)) << "a probe over few cells, cap " << cap;
    EXPECT_EQ(Asked(*tall, cap), Expected(column, cap)) << "a probe over many cells, cap " << cap;
  }

  // Moved across cells and in depth, some gone: the same answer as a walk over all.
  for (size_t i = 0; i < 300; i += 3) {
    engine::Transform& t = under[i]->transform();
    t.SetPosition({-t.Position().x * 0.9f, t.Position().y + 0.4f, i % 2 ? 3.0f : -3.0f + 0.001f * static_cast<float>(i)});
  }
  for (size_t i = 1; i < 300; i += 10) world().DestroyNow(under[i]);
  std::vector<engine::SceneObject*> left;
  for (size_t i = 0; i < under.size(); ++i)
    if (i >= 300 || i % 10 != 1) left.push_back(under[i]);
  for (size_t cap : {1u, 13u, 100u, 1000u})
    EXPECT_EQ(Asked(*probe, cap), Expected(left, cap)) << "after the moves, cap " << cap;
}

}  // namespace
