/*
 * Checks the 2D joints by building small rigs of boxes, stepping the world and measuring where the
 * bodies end up. A joint sits on an object with a body and ties it to a connected body, or to the
 * world when there is none. It is built during a physics sync, so tests that depend on the
 * starting poses sync or step before they move anything. Many tests switch gravity off so that
 * only the joint and the given push act.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/FixedJoint2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/SpringJoint2D.h"
#include "engine/physics/TargetJoint2D.h"
#include "engine/physics/WheelJoint2D.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::BodyType2D;
using engine::HingeJoint2D;
using engine::Rigidbody2D;
using engine::SceneObject;
using engine::Vec2;

namespace {

class JointTest : public physics_test::PhysicsTest {
 protected:
  // A horizontal bar from (0, y) to (2, y), hinged at its left end to the world.
  HingeJoint2D* HingedBar(const std::string& name, float y) {
    // Centre x = 1 and width 2 put the left end at x = 0, which is (-1, 0) in the bar's own space,
    // the anchor set below.
    SceneObject* bar = Box(name, {1, y, 0}, {2, 0.2f});
    Body(bar);
    auto* hinge = bar->AddComponent<HingeJoint2D>();
    hinge->SetAnchor({-1, 0});
    return hinge;
  }
};

TEST_F(JointTest, HingeLimitsHoldTheSwing) {
  // The bars are 10 apart and 2 long, so they can't touch while swinging.
  auto* free = HingedBar("Free", 10);
  auto* limited = HingedBar("Limited", 0);
  limited->SetUseLimits(true);
  limited->SetLimits({-15, 15});
  Step(120);
  // Clockwise angles are negative, so a bar falling from level reads below zero.
  EXPECT_LT(free->JointAngle(), -60) << "without limits the bar swings down";
  // The solver may overshoot a limit slightly, so half a degree is allowed past -15.
  EXPECT_GE(limited->JointAngle(), -15.5f);
  EXPECT_LE(limited->JointAngle(), -14);
  EXPECT_NEAR(limited->Owner().GetComponent<Rigidbody2D>()->Rotation(), -15, 1) << "rests on the limit";
  // Takes the bar's left end back to the world; it started at (0, 0) and must still be there after
  // the swing.
  Vec2 end = limited->transform().TransformPoint({-1, 0, 0}).xy();
  EXPECT_NEAR(end.x, 0, 0.02f) << "the anchor stays on the hinge";
  EXPECT_NEAR(end.y, 0, 0.02f);

  // Limits change in place.
  limited->SetLimits({-40, 15});
  // The bar was resting at -15, so it has to fall on to the new limit, which shows that the change
  // reached the joint already in use.
  Step(120);
  EXPECT_NEAR(limited->JointAngle(), -40, 1);
}

TEST_F(JointTest, HingeMotorTurnsTheBody) {
  physics().SetGravity({0, 0});
  auto* hinge = HingedBar("Wheel", 0);
  hinge->SetUseMotor(true);
  // The first value is the speed that JointSpeed is compared with below.
  hinge->SetMotor({90, 1000});
  Step(60);
  EXPECT_NEAR(hinge->JointSpeed(), 90, 1);
  hinge->SetUseMotor(false);
  EXPECT_FALSE(hinge->UseMotor());
}

TEST_F(JointTest, ConnectedBodyChangesAtRunTime) {
  physics().SetGravity({0, 0});
  SceneObject* a = Box("A", {0, 0, 0}, {0.2f, 0.2f});
  SceneObject* b = Box("B", {10, 0, 0}, {0.2f, 0.2f});
  // Kinematic, so the two ends stay where their transforms put them and the weight can't drag them
  // along.
  auto* bodyA = Body(a, BodyType2D::Kinematic);
  auto* bodyB = Body(b, BodyType2D::Kinematic);
  SceneObject* weight = Box("Weight", {0, -2, 0}, {0.5f, 0.5f});
  Body(weight);
  auto* hinge = weight->AddComponent<HingeJoint2D>();
  // The weight is at (0, -2), so the hinge point starts at (0, 0), the centre of A.
  hinge->SetAnchor({0, 2});
  hinge->SetConnectedBody(bodyA);
  Step(5);
  EXPECT_TRUE(hinge->IsBuilt());
  a->transform().SetPosition({0, 3, 0});
  Step(30);
  auto hingePoint = [&] { return weight->transform().TransformPoint({0, 2, 0}).xy(); };
  EXPECT_LT(Vec2::Distance(hingePoint(), {0, 3}), 0.05f) << "follows A";

  hinge->SetConnectedBody(bodyB);
  EXPECT_EQ(hinge->ConnectedBody(), bodyB);
  // These steps let the joint be built against B while B is still at (10, 0). The hinge point is
  // near (0, 3) then, which is (-10, 3) seen from B; once B is at (10, -4) that same spot is (0,
  // -1).
  Step(5);
  a->transform().SetPosition({0, 10, 0});
  b->transform().SetPosition({10, -4, 0});
  Step(30);
  EXPECT_LT(Vec2::Distance(hingePoint(), {0, -1}), 0.05f) << "follows B now, not A: B went 4 down";

  // An explicit connected anchor pulls the weight under B's centre.
  hinge->SetConnectedAnchor({0, 0});
  // Setting a connected anchor by hand turns the automatic one off, otherwise the point just given
  // could be worked out afresh.
  EXPECT_FALSE(hinge->AutoConfigureConnectedAnchor());
  Step(60);
  EXPECT_LT(Vec2::Distance(hingePoint(), {10, -4}), 0.05f);

  // The connected body going away leaves the joint tied to the world.
  world().DestroyNow(b);
  Step(5);
  // Losing the connected body does not leave the hinge unbuilt; it reads as having no connected
  // body and holds on to the world.
  EXPECT_TRUE(hinge->IsBuilt());
  EXPECT_EQ(hinge->ConnectedBody(), nullptr);
}

TEST_F(JointTest, JointWithoutABodyIsLoggedAndWaits) {
  SceneObject* o = Box("Loose", {0, 0, 0});
  auto* hinge = o->AddComponent<HingeJoint2D>();
  // A sync is enough to try building the joint; no frame needs to pass.
  physics().SyncTransforms();
  EXPECT_FALSE(hinge->IsBuilt());
  EXPECT_TRUE(LogHas("HingeJoint2D on 'Loose' needs an enabled Rigidbody2D"));
  Body(o);
  // Nothing is called on the hinge itself: adding the body is enough for the next sync to build
  // it.
  physics().SyncTransforms();
  EXPECT_TRUE(hinge->IsBuilt());
}

TEST_F(JointTest, DistanceAndSpringJointsKeepTheirLength) {
  SceneObject* anchor = Box("Anchor", {0, 0, 0}, {0.2f, 0.2f});
  // Static, so the loads of both hanging boxes can't move the point they are measured from.
  auto* anchorBody = Body(anchor, BodyType2D::Static);
  SceneObject* rope = Box("Rope", {2, 0, 0}, {0.2f, 0.2f});
  Body(rope);
  auto* distance = rope->AddComponent<engine::DistanceJoint2D>();
  distance->SetConnectedBody(anchorBody);
  // The spring hangs straight under the anchor.
  SceneObject* spring = Box("Spring", {0, -2, 0}, {0.2f, 0.2f});
  Body(spring);
  auto* springJoint = spring->AddComponent<engine::SpringJoint2D>();
  springJoint->SetConnectedBody(anchorBody);
  springJoint->SetFrequency(2);
  // A ratio of 1 is critical damping, so the spring settles without bouncing and its length can be
  // read after the 180 steps.
  springJoint->SetDampingRatio(1);
  Step(180);
  EXPECT_NEAR(distance->Distance(), 2, 1e-4) << "configured from where the bodies started";
  EXPECT_NEAR(rope->transform().Position().xy().Length(), 2, 0.02f);
  EXPECT_LT(rope->transform().Position().y, -0.5f) << "swings under the anchor";
  float stretch = spring->transform().Position().xy().Length();
  // A weight on a spring of frequency f sags by g / (2 pi f) squared. For f = 2 and g near 9.8
  // that is about 0.06, which lies between the two bounds.
  EXPECT_GT(stretch, 2.01f) << "a spring gives under its load";
  EXPECT_LT(stretch, 2.5f);
}

TEST_F(JointTest, FixedJointHoldsTwoBodiesTogether) {
  physics().SetGravity({0, 0});
  SceneObject* a = Box("A", {0, 0, 0});
  SceneObject* b = Box("B", {3, 0, 0});
  auto* bodyA = Body(a);
  Body(b);
  b->AddComponent<engine::FixedJoint2D>()->SetConnectedBody(bodyA);
  // Builds the joint while the boxes are still 3 apart and level, so that this is the pose it
  // holds.
  physics().SyncTransforms();
  // A push across the pair turns it as one piece: distance and relative angle stay.
  bodyA->SetVelocity({0, 2});
  Step(60);
  auto* bodyB = b->GetComponent<Rigidbody2D>();
  EXPECT_NEAR(Vec2::Distance(a->transform().Position().xy(), b->transform().Position().xy()), 3, 0.02f);
  EXPECT_NEAR(bodyA->Rotation(), bodyB->Rotation(), 0.5f);
  // Only A, the left box, was pushed up, so the pair turns clockwise about the middle and the
  // angle is negative.
  EXPECT_LT(bodyA->Rotation(), -5) << "it did turn";
}

TEST_F(JointTest, TargetJointDragsTheBodyTowardItsTarget) {
  physics().SetGravity({0, 0});
  SceneObject* o = Box("Dragged", {0, 0, 0});
  Body(o);
  auto* target = o->AddComponent<engine::TargetJoint2D>();
  // The first sync sets the target from the anchor's place. It has to come before SetTarget for
  // the starting value to be read.
  physics().SyncTransforms();
  EXPECT_EQ(target->Target(), Vec2(0, 0)) << "starts where the anchor is";
  target->SetTarget({4, 3});
  Step(120);
  EXPECT_NEAR(o->transform().Position().x, 4, 0.05f);
  EXPECT_NEAR(o->transform().Position().y, 3, 0.05f);
}

TEST_F(JointTest, WheelJointMotorDrivesTheWheel) {
  physics().SetGravity({0, 0});
  SceneObject* car = Box("Car", {0, 0, 0}, {3, 0.5f});
  Body(car);
  SceneObject* wheel = world().CreateObject("Wheel");
  // The wheel starts exactly on the car's anchor, so the joint has no gap to close at first.
  wheel->transform().SetPosition({1, -0.5f, 0});
  wheel->AddComponent<engine::CircleCollider2D>()->SetRadius(0.3f);
  auto* wheelBody = Body(wheel);
  auto* joint = car->AddComponent<engine::WheelJoint2D>();
  joint->SetAnchor({1, -0.5f});
  joint->SetConnectedBody(wheelBody);
  joint->SetUseMotor(true);
  joint->SetMotor({-360, 10000});
  Step(60);
  EXPECT_NEAR(joint->JointSpeed(), -360, 5);
  // The motor turns the car the other way as it drives the wheel, so the axle is found from the
  // car's present transform and not from its starting place.
  Vec2 offset = wheel->transform().Position().xy() - car->transform().TransformPoint({1, -0.5f, 0}).xy();
  EXPECT_LT(offset.Length(), 0.05f) << "the wheel stays on its axle";
}

}  // namespace
