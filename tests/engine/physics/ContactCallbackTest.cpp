/*
 * Checks which contact and trigger callbacks components receive, and that dispatch survives
 * objects being destroyed or disabled along the way. The tests drop or push boxes into each other,
 * step the world, and read what ContactLog components wrote down. An entry has the form
 * "kind:receiver->other", where the receiver is the object holding the log and the other is the
 * object owning the touched collider. Two small components, Smasher and SelfDestruct, destroy
 * objects from inside a callback.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsTestSupport.h"

using engine::BodyType2D;
using engine::Collider2D;
using engine::Vec2;
using physics_test::ContactLog;
using testing::Contains;
using testing::Not;

namespace {

class ContactCallbackTest : public physics_test::PhysicsTest {};

TEST_F(ContactCallbackTest, CollisionEnterStayExitReachBothSides) {
  auto* floor = Box("Floor", {0, 0, 0}, {10, 1});
  // The floor's top is at 0.5 and the ball's underside at 1, so they start apart and the first
  // touch falls within the stepped frames.
  auto* ball = Box("Ball", {0, 1.5f, 0});
  auto* rb = Body(ball);
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto* ballLog = ball->AddComponent<ContactLog>();
  Step(60);
  EXPECT_EQ(ballLog->Count("enter:Ball->Floor"), 1);
  EXPECT_EQ(floorLog->Count("enter:Floor->Ball"), 1);
  EXPECT_GT(ballLog->Count("stay:Ball->Floor"), 10);
  // Both sides must hear the same number of stays, so neither is skipped in a step where the other
  // is told.
  EXPECT_EQ(floorLog->Count("stay:Floor->Ball"), ballLog->Count("stay:Ball->Floor"));
  EXPECT_EQ(ballLog->firstOwnCollider, "Ball") << "otherCollider is the receiver's own";
  ASSERT_FALSE(ballLog->firstContacts.empty());
  // The normal points toward the receiver, so the two sides see opposite signs.
  EXPECT_NEAR(ballLog->firstContacts[0].normal.y, 1, 1e-3) << "the ball is pushed up, away from the floor";
  EXPECT_NEAR(floorLog->firstContacts[0].normal.y, -1, 1e-3);
  EXPECT_NEAR(ballLog->firstContacts[0].point.y, 0.5f, 0.05f);

  // Lifted away by its transform, the contact ends on both sides.
  rb->SetBodyType(BodyType2D::Kinematic);
  // The body was made kinematic first; as a dynamic one it would start falling again under
  // gravity.
  ball->transform().SetPosition({0, 5, 0});
  Step(3);
  EXPECT_EQ(ballLog->Count("exit:Ball->Floor"), 1);
  EXPECT_EQ(floorLog->Count("exit:Floor->Ball"), 1);
  // Nothing, such as a late stay, may follow the exit.
  EXPECT_EQ(ballLog->events.back(), "exit:Ball->Floor");
}

TEST_F(ContactCallbackTest, TriggerCallbacksReachBothSidesAndTheBodyObject) {
  auto* zone = Box("Zone", {0, 0, 0}, {2, 2});
  zone->GetComponent<Collider2D>()->SetIsTrigger(true);
  auto* zoneLog = zone->AddComponent<ContactLog>();
  // The collider sits on a child; its body's object hears about it too.
  auto* cart = world().CreateObject("Cart");
  cart->transform().SetPosition({-5, 0, 0});
  auto* rb = Body(cart);
  rb->SetGravityScale(0);
  Box("Bumper", {-5, 0, 0}, {0.5f, 0.5f}, cart);
  auto* cartLog = cart->AddComponent<ContactLog>();
  rb->SetVelocity({10, 0});
  Step(60);
  EXPECT_EQ(zoneLog->Count("trigger-enter:Zone->Bumper"), 1);
  // The cart has no collider of its own and is told because its body holds the bumper, while the
  // zone's entries name the bumper, the collider's owner.
  EXPECT_EQ(cartLog->Count("trigger-enter:Cart->Zone"), 1);
  EXPECT_GT(cartLog->Count("trigger-stay:Cart->Zone"), 0);
  EXPECT_EQ(zoneLog->Count("trigger-exit:Zone->Bumper"), 1);
  EXPECT_EQ(cartLog->Count("trigger-exit:Cart->Zone"), 1);
  // Trigger entries begin with "trigger-", so an entry beginning with "enter" could only come from
  // a solid collision.
  EXPECT_THAT(zoneLog->events, Not(Contains(testing::StartsWith("enter"))));
  EXPECT_GT(cart->transform().Position().x, 3) << "a trigger does not stop the body";
}

TEST_F(ContactCallbackTest, ABodyMovedByItsTransformEveryFrameStillRaisesContacts) {
  auto* zone = Box("Zone", {0, 0, 0}, {1, 1});
  zone->GetComponent<Collider2D>()->SetIsTrigger(true);
  auto* dart = Box("Dart", {-4, 0, 0}, {0.2f, 0.2f});
  Body(dart)->SetGravityScale(0);
  auto* dartLog = dart->AddComponent<ContactLog>();
  // Each move is 0.2, well under the zone's width, so the dart can't jump over it. It reaches the
  // zone when its centre passes -0.6, after about 17 of the 40 moves.
  for (int i = 0; i < 40 && dartLog->events.empty(); ++i) {
    dart->transform().Translate({0.2f, 0, 0});
    Step();
  }
  EXPECT_THAT(dartLog->events, Contains("trigger-enter:Dart->Zone"));
}

// Destroys the object it touches, at once, from inside the callback.
class Smasher : public engine::Component {
 public:
  int calls = 0;
  void OnCollisionEnter(const engine::Collision2D& c) override {
    ++calls;
    // The collider in the collision is the other side's, so the receiver stays alive while the
    // object it touched goes, with that object's own callbacks possibly still to come.
    GetWorld().DestroyNow(&c.collider->Owner());
  }
};

TEST_F(ContactCallbackTest, NoCallbackReachesAnObjectDestroyedInAnEarlierCallback) {
  auto* floor = Box("Floor", {0, 0, 0}, {10, 1});
  auto* smasher = floor->AddComponent<Smasher>();
  // Both boxes start at the same height, so they land together and one is destroyed while the
  // other's contact is also being reported.
  auto* a = Box("A", {-2, 1.2f, 0});
  auto* b = Box("B", {2, 1.2f, 0});
  Body(a);
  Body(b);
  auto* aLog = a->AddComponent<ContactLog>();
  auto* bLog = b->AddComponent<ContactLog>();
  // The plain pointers dangle once the boxes are destroyed; a Ref reads as empty instead and can
  // still be tested.
  engine::Ref<ContactLog> aRef(aLog), bRef(bLog);
  Step(60);
  EXPECT_EQ(smasher->calls, 2);
  EXPECT_FALSE(aRef) << "destroyed";
  EXPECT_FALSE(bRef);
  EXPECT_EQ(world().FindByName("A"), nullptr);
  EXPECT_EQ(physics().OverlapPoint({-2, 0.4f}, {}), floor->GetComponent<Collider2D>());
}

// Destroys its own object when touched, and counts what it hears afterwards.
class SelfDestruct : public engine::Component {
 public:
  // Static because the component is gone along with its object before the test reads the count.
  // The value outlives a test, so it has to be set to 0 first.
  static inline int after = 0;
  // Destroys the object this component belongs to, so nothing may touch a member after the call.
  void OnCollisionEnter(const engine::Collision2D&) override { GetWorld().DestroyNow(&Owner()); }
  void OnCollisionStay(const engine::Collision2D&) override { ++after; }
  void OnCollisionExit(const engine::Collision2D&) override { ++after; }
};

TEST_F(ContactCallbackTest, AnObjectThatDestroysItselfInACallbackEndsCleanly) {
  SelfDestruct::after = 0;
  auto* floor = Box("Floor", {0, 0, 0}, {10, 1});
  auto* floorLog = floor->AddComponent<ContactLog>();
  auto* egg = Box("Egg", {0, 1.2f, 0});
  Body(egg);
  egg->AddComponent<SelfDestruct>();
  Step(60);
  EXPECT_EQ(world().FindByName("Egg"), nullptr);
  // Not even an exit reaches the destroyed object.
  EXPECT_EQ(SelfDestruct::after, 0);
  EXPECT_THAT(floorLog->events, testing::Each(testing::Not(testing::HasSubstr("stay"))))
      << "the contact ended with the egg";
}

TEST_F(ContactCallbackTest, DisabledComponentsAndCollidersHearNothing) {
  auto* floor = Box("Floor", {0, 0, 0}, {10, 1});
  auto* floorLog = floor->AddComponent<ContactLog>();
  // Only the log component is disabled. The floor's collider still works, or the ball would have
  // nothing to land on.
  floorLog->SetEnabled(false);
  auto* ball = Box("Ball", {0, 1.2f, 0});
  Body(ball);
  auto* ballLog = ball->AddComponent<ContactLog>();
  Step(30);
  EXPECT_TRUE(floorLog->events.empty());
  EXPECT_FALSE(ballLog->events.empty());
  // Cleared so that the exit found below must come from switching the collider off.
  ballLog->events.clear();
  // Turning the floor's collider off ends the contact: the ball hears the exit and then falls.
  floor->GetComponent<Collider2D>()->SetEnabled(false);
  Step(30);
  EXPECT_THAT(ballLog->events, Contains("exit:Ball->Floor"));
  // Resting on the floor the ball's centre would be near 1, so below 0 it has fallen through where
  // the floor was.
  EXPECT_LT(ball->transform().Position().y, 0);
}

}  // namespace
