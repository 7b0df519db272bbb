/*
 * Exercises 2D colliders through the engine's own API: their bounds, point tests and shape
 * copying, the refusal of unusable shapes, and colliders that come from content or from
 * instantiating. Each test builds objects in the fixture's world, changes a transform or a shape,
 * then asks the collider or the physics queries. Queries take in earlier changes by themselves, so
 * a frame is stepped only where the simulation itself is being tested. Refused shapes show in two
 * ways, as a log message and as a query that finds nothing.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/AssetBundle.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/PolygonCollider2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::BoxCollider2D;
using engine::CircleCollider2D;
using engine::Collider2D;
using engine::PolygonCollider2D;
using engine::Ref;
using engine::Vec2;

namespace {

class ColliderTest : public physics_test::PhysicsTest {};

// Compares with a tolerance because turned boxes go through float sines and cosines and don't land
// exactly on round numbers. A failure is reported at these lines and not at the caller, which is
// why some callers add a SCOPED_TRACE.
void ExpectBounds(const engine::Bounds2D& b, Vec2 min, Vec2 max) {
  EXPECT_NEAR(b.min.x, min.x, 1e-4);
  EXPECT_NEAR(b.min.y, min.y, 1e-4);
  EXPECT_NEAR(b.max.x, max.x, 1e-4);
  EXPECT_NEAR(b.max.y, max.y, 1e-4);
}

TEST_F(ColliderTest, BoundsFollowOffsetRotationAndScale) {
  auto* o = Box("Box", {1, 2, 0}, {2, 1});
  auto* box = o->GetComponent<BoxCollider2D>();
  // Centre (1, 2) with half sizes 1 and 0.5 gives x 0 to 2 and y 1.5 to 2.5.
  ExpectBounds(box->Bounds(), {0, 1.5f}, {2, 2.5f});
  box->SetOffset({1, 0});
  ExpectBounds(box->Bounds(), {1, 1.5f}, {3, 2.5f});
  box->SetOffset({0, 0});
  o->transform().SetEulerAngles({0, 0, 90});
  // A quarter turn swaps the half sizes: 0.5 in x and 1 in y about (1, 2).
  ExpectBounds(box->Bounds(), {0.5f, 1}, {1.5f, 3});
  o->transform().SetLocalScale({2, 3, 1});
  {
    SCOPED_TRACE("scale applies in the object's own axes");
    // The scale makes the box 4 by 3 before it is turned, so upright it is 3 wide and 4 high.
    // Scaling along the world's axes after the turn would give 2 by 6 instead.
    ExpectBounds(box->Bounds(), {-0.5f, 0}, {2.5f, 4});
  }
  box->SetEnabled(false);
  {
    SCOPED_TRACE("a disabled collider still has its extent");
    ExpectBounds(box->Bounds(), {-0.5f, 0}, {2.5f, 4});
  }

  auto* c = world().CreateObject("Circle");
  c->transform().SetPosition({0, 0, 0});
  c->transform().SetLocalScale({1, 3, 1});
  auto* circle = c->AddComponent<CircleCollider2D>();
  circle->SetRadius(0.5f);
  {
    SCOPED_TRACE("a circle grows with the larger scale");
    // The radius is 0.5 times the larger of the scales 1 and 3, so 1.5 in both directions: the
    // circle stays round and does not become an ellipse.
    ExpectBounds(circle->Bounds(), {-1.5f, -1.5f}, {1.5f, 1.5f});
  }
}

TEST_F(ColliderTest, OverlapPointTestsTheShapeOnlyWhileItTakesPart) {
  auto* o = Box("Box", {0, 0, 0}, {2, 2});
  auto* box = o->GetComponent<BoxCollider2D>();
  EXPECT_TRUE(box->OverlapPoint({0.9f, -0.9f}));
  EXPECT_FALSE(box->OverlapPoint({1.1f, 0}));
  o->transform().SetPosition({5, 0, 0});
  EXPECT_TRUE(box->OverlapPoint({5.9f, 0})) << "the move is seen at once";
  // Unlike Bounds, which still answers for a disabled collider, OverlapPoint must refuse even the
  // box's own centre.
  box->SetEnabled(false);
  EXPECT_FALSE(box->OverlapPoint({5, 0}));
}

TEST_F(ColliderTest, ConcavePolygonAndSeveralPathsKeepTheirShape) {
  auto* o = world().CreateObject("L");
  auto* poly = o->AddComponent<PolygonCollider2D>();
  // An L: the notch at the upper right is outside.
  poly->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  // One point in the foot, one in the upright and one in the notch. (2, 2) lies on the straight
  // line from (3, 1) to (1, 3), so a hull drawn round all the corners would reach it.
  EXPECT_TRUE(poly->OverlapPoint({2.5f, 0.5f}));
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 2.5f}));
  EXPECT_FALSE(poly->OverlapPoint({2, 2}));
  // A second path far away, and a many-sided convex one (more corners than one Box2D polygon holds).
  std::vector<Vec2> circleish;
  // Twenty steps of 0.314159 radians come to just under one full turn, so the corners circle (10,
  // 0) at radius 1 and the last one does not repeat the first.
  for (int i = 0; i < 20; ++i)
    circleish.push_back({10 + std::cos(i * 0.314159f), std::sin(i * 0.314159f)});
  poly->SetPath(1, circleish);
  EXPECT_EQ(poly->PathCount(), 2);
  EXPECT_TRUE(poly->OverlapPoint({10, 0}));
  EXPECT_TRUE(poly->OverlapPoint({10.9f, 0}));
  EXPECT_FALSE(poly->OverlapPoint({11.1f, 0}));
  // Adding path 1 must leave path 0, the L, in place.
  EXPECT_TRUE(poly->OverlapPoint({0.5f, 0.5f}));
  // The bounds cover both paths: the L gives the left edge 0 and the top 3, the round one the
  // right edge 11 and the bottom -1.
  ExpectBounds(poly->Bounds(), {0, -1}, {11, 3});
}

TEST_F(ColliderTest, MirroredScaleKeepsThePolygonUsable) {
  auto* o = world().CreateObject("Mirror");
  // A negative scale on one axis reverses the winding, so these counter-clockwise corners arrive
  // clockwise in the world. The shape must still be accepted, with the foot of the L now reaching
  // to x = -3.
  o->transform().SetLocalScale({-1, 1, 1});
  auto* poly = o->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
  EXPECT_TRUE(poly->OverlapPoint({-2.5f, 0.5f}));
  EXPECT_FALSE(poly->OverlapPoint({2.5f, 0.5f}));
  EXPECT_FALSE(LogHas("Physics:"));
}

TEST_F(ColliderTest, CopyShapeFromTakesShapeOfTheSameKindAndAlwaysTheOffset) {
  auto* a = Box("A", {0, 0, 0}, {3, 4})->GetComponent<BoxCollider2D>();
  a->SetOffset({1, 2});
  auto* b = Box("B", {0, 0, 0})->GetComponent<BoxCollider2D>();
  b->CopyShapeFrom(*a);
  EXPECT_EQ(b->Size(), Vec2(3, 4));
  EXPECT_EQ(b->Offset(), Vec2(1, 2));
  // The copied box spans x -0.5 to 2.5 and y 0 to 4. With the size alone it would end at x = 1.5,
  // so this point needs both the size and the offset.
  EXPECT_TRUE(b->OverlapPoint({2.4f, 3.9f})) << "the copied shape is what physics uses";

  auto* circle = world().CreateObject("C")->AddComponent<CircleCollider2D>();
  circle->SetRadius(2);
  circle->CopyShapeFrom(*a);
  EXPECT_EQ(circle->Radius(), 2) << "another kind gives only its offset";
  EXPECT_EQ(circle->Offset(), Vec2(1, 2));

  auto* p1 = world().CreateObject("P1")->AddComponent<PolygonCollider2D>();
  auto* p2 = world().CreateObject("P2")->AddComponent<PolygonCollider2D>();
  // Only path 1 is set, so the count of 2 checked on the copy shows that the whole list of paths
  // is taken over.
  p1->SetPath(1, {{0, 0}, {1, 0}, {0, 1}});
  p2->CopyShapeFrom(*p1);
  EXPECT_EQ(p2->PathCount(), 2);
  EXPECT_EQ(p2->Path(1), p1->Path(1));
}

// One broken setup: name labels the failure and names the object, make puts the collider on a
// fresh object, and logged is a piece of text the log must then contain.
struct BadShape {
  const char* name;
  // The lambdas stored here take auto&, which makes the object's type dependent; that is why they
  // need the word template before AddComponent.
  std::function<void(engine::SceneObject&)> make;
  const char* logged;
};

TEST_F(ColliderTest, BadShapesAreLoggedAndLeftOutOfPhysics) {
  float nan = std::numeric_limits<float>::quiet_NaN();
  const BadShape cases[] = {
      {"zero size", [](auto& o) { o.template AddComponent<BoxCollider2D>()->SetSize({0, 1}); }, "size of zero or less"},
      {"negative size", [](auto& o) { o.template AddComponent<BoxCollider2D>()->SetSize({1, -2}); },
       "size of zero or less"},
      {"zero radius", [](auto& o) { o.template AddComponent<CircleCollider2D>()->SetRadius(0); }, "radius of zero"},
      {"two points", [](auto& o) { o.template AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 0}}); },
       "fewer than 3 distinct points"},
      {"repeated points",
       [](auto& o) { o.template AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {0, 0}, {1, 1}, {1, 1}}); },
       "fewer than 3 distinct points"},
      {"straight line",
       [](auto& o) { o.template AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}, {2, 2}}); },
       "fewer than 3"},
      {"bow tie",
       [](auto& o) { o.template AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {1, 1}, {1, 0}, {0, 1}}); },
       "crosses itself"},
      {"nan point",
       [nan](auto& o) { o.template AddComponent<PolygonCollider2D>()->SetPoints({{0, 0}, {nan, 1}, {1, 0}}); },
       "not a number"},
      {"nan position",
       [nan](auto& o) {
         // The box itself is fine here; the position alone must be enough to keep it out.
         o.transform().SetPosition({nan, 0, 0});
         o.template AddComponent<BoxCollider2D>();
       },
       "not a number"},
      {"zero scale",
       [](auto& o) {
         o.transform().SetLocalScale({0, 1, 1});
         o.template AddComponent<BoxCollider2D>();
       },
       "takes no part in physics"},
      {"one edge point", [](auto& o) { o.template AddComponent<engine::EdgeCollider2D>()->SetPoints({{0, 0}}); },
       "fewer than 2 points"},
  };
  for (const auto& c : cases) {
    // Several cases expect the same text, so a message left from an earlier case would let a later
    // one pass wrongly.
    log().Clear();
    auto* o = world().CreateObject(c.name);
    c.make(*o);
    Ref<Collider2D> results[4];
    // The query comes before the log is read because it syncs physics first, and the sync is what
    // looks at the new shape.
    EXPECT_EQ(physics().OverlapPointAll({0.5f, 0.5f}, {}, results), 0) << c.name;
    EXPECT_TRUE(LogHas(c.logged)) << c.name;
    // Stepping shows that the simulation runs on with the refused collider present; the object
    // then goes so that it can't affect the next case.
    Step(2);
    world().DestroyNow(o);
  }
}

TEST_F(ColliderTest, AProblemIsLoggedOnceUntilTheShapeChanges) {
  auto* o = world().CreateObject("Flat");
  auto* box = o->AddComponent<BoxCollider2D>();
  box->SetSize({0, 1});
  physics().SyncTransforms();
  // The new scale gives the second sync a reason to look at the box again. Its width is still 0,
  // so the problem is the old one and the count must stay at 1.
  o->transform().SetLocalScale({2, 2, 1});
  physics().SyncTransforms();
  EXPECT_EQ(log().Count("size of zero or less"), 1);
  box->SetSize({1, 1});
  EXPECT_TRUE(box->OverlapPoint({0, 0})) << "mended, it takes part again";
}

TEST_F(ColliderTest, ContentCreatesCollidersAndBodiesAndSurvivesBadFields) {
  ASSERT_NE(world().GetContent().LoadBundle("bundles/physics"), nullptr);
  // Asserted rather than expected, since the lines below use the objects found by name without
  // checking them.
  ASSERT_NE(LoadScene("PhysicsScene"), nullptr);
  auto* floor = world().FindByName("Floor")->GetComponent<BoxCollider2D>();
  ASSERT_NE(floor, nullptr);
  EXPECT_EQ(floor->Size(), Vec2(10, 1));
  EXPECT_NE(physics().OverlapPoint({4.5f, -1}), nullptr);
  EXPECT_NE(physics().OverlapPoint({0, 10.5f}), nullptr) << "polygon from points";
  // The ray covers y 21 down to 16, so the edge must lie in that stretch.
  EXPECT_TRUE(physics().Raycast({0, 21}, {0, -1}, 5)) << "edge from points";
  EXPECT_TRUE(LogHas("BoxCollider2D on 'BadBox' has a size of zero or less"));
  EXPECT_TRUE(LogHas("PolygonCollider2D on 'BadBody' has a polygon that crosses itself"));
  auto* bad = world().FindByName("BadBody")->GetComponent<engine::Rigidbody2D>();
  // The polygon that crosses itself does not take the body down with it: the body exists, with
  // mass 1 and the Dynamic type.
  EXPECT_EQ(bad->Mass(), 1);
  EXPECT_EQ(bad->BodyType(), engine::BodyType2D::Dynamic);
  Step(120);
  auto* ball = world().FindByName("Ball");
  EXPECT_NEAR(ball->transform().Position().y, -0.0f, 0.05f) << "the ball came to rest on the floor";
}

TEST_F(ColliderTest, InstantiateCopiesPhysicsFields) {
  auto* bundle = world().GetContent().LoadBundle("bundles/physics");
  ASSERT_NE(bundle, nullptr);
  auto* crate = bundle->Load<engine::SceneObject>("Templates/PhysicsCrate");
  ASSERT_NE(crate, nullptr);
  auto* first = world().Instantiate(*crate, nullptr, {3, 0, 0}, engine::Quat::Identity());
  // Copies the live object and not the template, so each value checked below has come through two
  // copies.
  auto* copy = world().Instantiate(*first);
  auto* rb = copy->GetComponent<engine::Rigidbody2D>();
  auto* box = copy->GetComponent<BoxCollider2D>();
  ASSERT_NE(rb, nullptr);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(rb->BodyType(), engine::BodyType2D::Kinematic);
  EXPECT_EQ(rb->Mass(), 3);
  EXPECT_EQ(rb->GravityScale(), 0.5f);
  EXPECT_TRUE(rb->FreezeRotation());
  EXPECT_EQ(box->Size(), Vec2(2, 1));
  EXPECT_EQ(box->Offset(), Vec2(0.5f, 0));
  EXPECT_TRUE(box->IsTrigger());
  EXPECT_FLOAT_EQ(box->Friction(), 0.2f);
  // The copied collider must find the body on its own object, not the one on the object it was
  // copied from.
  EXPECT_EQ(box->AttachedRigidbody(), rb);
  Ref<Collider2D> results[4];
  // At x = 3 a box 2 wide with offset 0.5 spans 2.5 to 4.5. Without the offset it would end at 4,
  // short of this point.
  EXPECT_EQ(physics().OverlapPointAll({4.4f, 0}, {}, results), 2) << "both copies are in the world";
}

}  // namespace
