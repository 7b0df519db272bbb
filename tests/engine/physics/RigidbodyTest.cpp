/*
 * Checks how a rigid body and its object's transform drive each other: steps write simulated poses
 * to the transform, and code that moves the transform moves the body. Tests advance time either
 * with Step, whose single step is a sixtieth of a second, or with Simulate, which takes the
 * seconds directly and so keeps expected velocities easy to work out. Gravity pulls down at 9.81
 * unless a test changes it. Several checks read the body or query the world before the next step,
 * so those changes have to take effect at once.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>

#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::BodyType2D;
using engine::Collider2D;
using engine::ForceMode2D;
using engine::Ref;
using engine::Rigidbody2D;
using engine::Vec2;

namespace {

class RigidbodyTest : public physics_test::PhysicsTest {};

TEST_F(RigidbodyTest, DynamicBodyFallsAndWritesItsPoseToTheTransform) {
  auto* o = Box("Crate", {0, 10, 3});
  auto* rb = Body(o);
  EXPECT_EQ(physics().Gravity(), Vec2(0, -9.81f));
  // One second of free fall covers about 4.9 units, so y ends near 5 with a speed near 9.8; the
  // limits below leave room for the integration method.
  Step(60);
  float y = o->transform().Position().y;
  EXPECT_LT(y, 6);
  EXPECT_NEAR(rb->Position().y, y, 1e-4);
  EXPECT_EQ(o->transform().Position().z, 3) << "depth is kept";
  EXPECT_LT(rb->Velocity().y, -5);

  rb->SetAngularVelocity(90);
  // Half a second at 90 degrees per second gives about 45 degrees, well over the limit of 20.
  Step(30);
  EXPECT_NEAR(o->transform().EulerAngles().z, rb->Rotation(), 0.01f) << "the turn reaches the transform";
  EXPECT_GT(rb->Rotation(), 20);
}

TEST_F(RigidbodyTest, BodyTypeSwitchesAtRunTime) {
  auto* o = Box("Crate", {0, 0, 0});
  auto* rb = Body(o, BodyType2D::Static);
  Step(30);
  EXPECT_EQ(o->transform().Position().y, 0) << "static stays";
  rb->SetBodyType(BodyType2D::Dynamic);
  Step(30);
  float y = o->transform().Position().y;
  EXPECT_LT(y, -0.5f) << "dynamic falls";
  rb->SetBodyType(BodyType2D::Kinematic);
  EXPECT_EQ(rb->Velocity(), Vec2(0, 0)) << "code moves a kinematic body; it does not drift on";
  Step(30);
  // Compared exactly, because any speed left from the fall would shift y.
  EXPECT_EQ(o->transform().Position().y, y);
  rb->SetVelocity({1, 0});
  Step(60);
  EXPECT_NEAR(o->transform().Position().x, 1, 1e-3) << "a kinematic body moves with its velocity (one second)";
}

TEST_F(RigidbodyTest, NotSimulatedBodyStaysAndIsNotFound) {
  auto* o = Box("Crate", {0, 0, 0});
  auto* rb = Body(o);
  rb->SetSimulated(false);
  Step(30);
  EXPECT_EQ(o->transform().Position().y, 0);
  EXPECT_EQ(physics().OverlapPoint({0, 0}), nullptr);
  rb->SetSimulated(true);
  // Queried without a step in between: switching simulation on must bring the shape back
  // immediately, and the body has not moved from the origin.
  EXPECT_NE(physics().OverlapPoint({0, 0}), nullptr);
}

TEST_F(RigidbodyTest, ForcesImpulsesAndMass) {
  physics().SetGravity({0, 0});
  auto* rb = Body(Box("Crate", {0, 0, 0}));
  rb->SetMass(2);
  rb->AddForce({4, 0}, ForceMode2D::Impulse);
  EXPECT_NEAR(rb->Velocity().x, 2, 1e-4) << "impulse / mass";
  // Clears the 2 left by the impulse, so that the force alone gives 10 / 2 x 0.1 = 0.5.
  rb->SetVelocity({0, 0});
  rb->AddForce({10, 0});
  physics().Simulate(0.1f);
  EXPECT_NEAR(rb->Velocity().x, 0.5f, 1e-3) << "force / mass x time";
  rb->AddTorque(5, ForceMode2D::Impulse);
  EXPECT_GT(rb->AngularVelocity(), 0);
  // Spin is cleared before the freeze, so a non-zero value at the end could only come from the
  // second torque.
  rb->SetAngularVelocity(0);
  rb->SetFreezeRotation(true);
  rb->AddTorque(5, ForceMode2D::Impulse);
  physics().Simulate(0.1f);
  EXPECT_EQ(rb->AngularVelocity(), 0) << "frozen rotation";

  physics().SetGravity({0, -10});
  auto* floater = Body(Box("Floater", {5, 0, 0}));
  floater->SetGravityScale(0);
  auto* heavy = Body(Box("Heavy", {10, 0, 0}));
  // Doubles gravity for this body: -10 x 2 x 0.1 = -2 after the step.
  heavy->SetGravityScale(2);
  physics().Simulate(0.1f);
  EXPECT_EQ(floater->Velocity().y, 0);
  EXPECT_NEAR(heavy->Velocity().y, -2, 1e-3);
}

TEST_F(RigidbodyTest, MovePositionReachesTheTargetInOneStep) {
  auto* o = Box("Platform", {0, 0, 0});
  auto* rb = Body(o, BodyType2D::Kinematic);
  rb->MovePosition({3, 1});
  rb->MoveRotation(45);
  // The target is about 3.16 units away, which in 0.02 seconds means a speed near 158.
  physics().Simulate(0.02f);
  EXPECT_NEAR(o->transform().Position().x, 3, 1e-3) << "further than Box2D moves a body in one step";
  EXPECT_NEAR(o->transform().Position().y, 1, 1e-3);
  EXPECT_NEAR(rb->Rotation(), 45, 0.01f);
  EXPECT_EQ(rb->Velocity(), Vec2(0, 0)) << "the move leaves no velocity behind";
}

TEST_F(RigidbodyTest, KinematicChildFollowsAMovingParent) {
  auto* parent = world().CreateObject("Board");
  auto* dart = Box("Dart", {1, 0, 0}, {0.2f, 0.2f}, parent);
  auto* rb = Body(dart, BodyType2D::Kinematic);
  Step();
  parent->transform().SetPosition({5, 5, 0});
  parent->transform().SetEulerAngles({0, 0, 90});
  // Read before any step. The dart sits at (1, 0) relative to the board; a 90 degree turn makes
  // that (0, 1), and adding (5, 5) gives (5, 6).
  EXPECT_NEAR(rb->Position().x, 5, 1e-4);
  EXPECT_NEAR(rb->Position().y, 6, 1e-4);
  EXPECT_NEAR(rb->Rotation(), 90, 1e-3);
  Step(5);
  EXPECT_NEAR(dart->transform().Position().y, 6, 1e-4) << "the step does not pull it back";
  EXPECT_NE(physics().OverlapPoint({5, 6}), nullptr);

  // Also behind a dynamic parent that the step moves.
  auto* cart = Box("Cart", {20, 0, 0});
  Body(cart)->SetVelocity({10, 0});
  physics().SetGravity({0, 0});
  auto* rider = Box("Rider", {20, 1, 0}, {0.2f, 0.2f}, cart);
  auto* riderBody = Body(rider, BodyType2D::Kinematic);
  // Half a second at speed 10 takes the cart from 20 to about 25. The rider has its own body, so
  // it must be carried along through the transform hierarchy.
  Step(30);
  EXPECT_GT(cart->transform().Position().x, 24);
  EXPECT_NEAR(riderBody->Position().x, cart->transform().Position().x, 1e-3);
}

TEST_F(RigidbodyTest, CollidersOfChildrenAreShapesOfTheParentBody) {
  physics().SetGravity({0, 0});
  auto* car = Box("Car", {0, 0, 0});
  auto* rb = Body(car);
  auto* wheel = Box("Wheel", {2, 0, 0}, {0.5f, 0.5f}, car);
  auto* wheelCollider = wheel->GetComponent<Collider2D>();
  EXPECT_EQ(wheelCollider->AttachedRigidbody(), rb);
  rb->SetVelocity({1, 0});
  Step(60);
  float x = car->transform().Position().x;
  EXPECT_GT(x, 0.5f);
  // The car's own box reaches only 0.5 from its centre, so a hit 2 units away can only be the
  // wheel.
  EXPECT_EQ(physics().OverlapPoint({x + 2, 0}), wheelCollider) << "the child shape rides with the body";

  // Without the body the child's collider is static where it stands.
  world().DestroyNow(rb);
  EXPECT_EQ(wheelCollider->AttachedRigidbody(), nullptr);
  EXPECT_EQ(physics().OverlapPoint({x + 2, 0}), wheelCollider);
  Step(30);
  EXPECT_EQ(car->transform().Position().x, x);
}

TEST_F(RigidbodyTest, LayerCollisionTableDecidesWhatCollides) {
  const auto& build = world().GetContent().Build();
  int l8 = build.LayerIndex("Layer_8"), l9 = build.LayerIndex("Layer_9");
  EXPECT_FALSE(physics().LayersCollide(l8, l9)) << "from the build list";
  EXPECT_TRUE(physics().LayersCollide(l8, l8));
  // The floor has no rigid body, so it stays put. Its top is at 0.5, and a unit box resting on it
  // has its centre at y = 1.
  Box("Floor", {0, 0, 0}, {10, 1})->SetLayer(l9);
  auto* ghost = Box("Ghost", {0, 2, 0});
  ghost->SetLayer(l8);
  Body(ghost);
  auto* solid = Box("Solid", {3, 2, 0});
  Body(solid);
  Step(60);
  EXPECT_LT(ghost->transform().Position().y, -1) << "falls through the floor";
  EXPECT_NEAR(solid->transform().Position().y, 1, 0.05f) << "lands on it";

  physics().SetLayerCollision(l8, l9, true);
  // Dropped at x = -3, clear of the solid box at 3, so nothing but the floor can stop it.
  auto* second = Box("Second", {-3, 2, 0});
  second->SetLayer(l8);
  Body(second);
  Step(60);
  EXPECT_NEAR(second->transform().Position().y, 1, 0.05f);
}

TEST_F(RigidbodyTest, BadValuesAreRefused) {
  float nan = std::nanf("");
  auto* o = Box("Crate", {0, 0, 0});
  auto* rb = Body(o);
  rb->SetMass(-3);
  EXPECT_EQ(rb->Mass(), 1);
  rb->SetVelocity({nan, 0});
  EXPECT_EQ(rb->Velocity(), Vec2(0, 0));
  rb->MovePosition({nan, nan});
  rb->SetDrag(-1);
  EXPECT_EQ(rb->Drag(), 0);
  EXPECT_TRUE(LogHas("not a number"));
  // The transform accepts this value, so the bad position is reported from the physics side once
  // the world steps.
  o->transform().SetPosition({nan, 0, 0});
  Step(5);
  EXPECT_TRUE(LogHas("'Crate' has a position that is not a number"));
  // A valid position afterwards must bring the body back to finite values within one step.
  o->transform().SetPosition({1, 0, 0});
  Step();
  EXPECT_TRUE(std::isfinite(rb->Position().x));
}

}  // namespace
