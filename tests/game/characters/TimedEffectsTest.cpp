/*
 * Drives the timed effects of a spawned kid (scaling of head, mouth and whole body, transparency,
 * fading out and back) and checks the result at chosen moments. The fixture spawns the kid and
 * takes the effects component from it; each test starts an effect, steps the world on and reads
 * scales or sprite alpha back. Steps add up within a test, so changing one duration moves every
 * later check.
 */
#include <gtest/gtest.h>

#include "CharacterFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterWeirdBehaviour.h"
#include "game/core/entities/IOSimple.h"
#include "engine/physics/Collider2D.h"

namespace character_test {
namespace {

using Core::Entities::Character_2::CharacterWeirdBehaviour;

class TimedEffectsTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    kid = SpawnKid();
    effects = kid->weirdBehaviour.Get();
    // A fatal failure in SetUp keeps the test body from running, so the tests use both pointers
    // unchecked.
    ASSERT_NE(effects, nullptr);
    ASSERT_EQ(effects->characterBehaviour.Get(), kid);
  }
  engine::Vec3 HeadScale() { return kid->headTransform->transform().LocalScale(); }

  CharacterBehaviour* kid = nullptr;
  CharacterWeirdBehaviour* effects = nullptr;
};

TEST_F(TimedEffectsTest, TheHeadGrowsForASecondHoldsAndShrinksBack) {
  effects->ScaleHead(1.5f, 1.5f, 120);
  StepSeconds(0.5);
  EXPECT_GT(HeadScale().x, 1.1f);
  EXPECT_LT(HeadScale().x, 1.4f);
  StepSeconds(0.6);
  EXPECT_EQ(HeadScale(), (engine::Vec3{1.5f, 1.5f, 0})) << "exactly on its target, depth 0";
  // Now at 119.1 s, still inside the 120 s hold; the next 3.2 s lead to 122.3 s, past growth, hold
  // and shrinking (1 + 120 + 1).
  StepSeconds(118);
  EXPECT_EQ(HeadScale(), (engine::Vec3{1.5f, 1.5f, 0}));
  StepSeconds(3.2);
  EXPECT_EQ(HeadScale(), (engine::Vec3{1, 1, 0}));
  EXPECT_FALSE(world().Routines().IsRunning(effects->Running(CharacterWeirdBehaviour::Kind::Head)));
}

TEST_F(TimedEffectsTest, ANewRequestOfAKindStartsFromTheSizeReached) {
  effects->ScaleEntireCharacter(0.4f, 0.4f, 0);
  StepSeconds(0.5);
  const float reached = kid->transform().LocalScale().x;
  EXPECT_LT(reached, 0.9f);
  // Halfway from 1 to 0.4 the scale is near 0.7, so a restart from 1 would miss the 0.05 tolerance
  // below.
  effects->ScaleEntireCharacter(1, 1, 0);
  Step();
  EXPECT_NEAR(kid->transform().LocalScale().x, reached, 0.05f);
  StepSeconds(1.2);
  EXPECT_EQ(kid->transform().LocalScale(), (engine::Vec3{1, 1, 0}));
  // Kinds run side by side; the mouth ends within one step of its target, not on it.
  effects->ScaleHead(2, 2, 0);
  effects->ScaleMouth(2, 2, 0);
  StepSeconds(1.2);
  EXPECT_EQ(HeadScale(), (engine::Vec3{2, 2, 0}));
  engine::Vec3 mouth = kid->mouthTransform->transform().LocalScale();
  EXPECT_NEAR(mouth.x, 2, 0.03f);
  EXPECT_NE(mouth.x, 2.0f);
}

TEST_F(TimedEffectsTest, TransparencyFadesInFromNothingInTenthsAndBackToOne) {
  auto* head = kid->headTransform->GetComponent<engine::SpriteRenderer>();
  effects->TransparentCharacter(0.75f, 120);
  EXPECT_FLOAT_EQ(head->GetColor().a, 0) << "every fade starts fully transparent";
  // Alpha climbs 0.1, 0.2 and so on to 0.7, as 0.8 would pass 0.75.
  Step(10);
  EXPECT_FLOAT_EQ(head->GetColor().a, 0.7f) << "the last tenth not above the target";
  StepSeconds(120);
  Step(12);
  EXPECT_FLOAT_EQ(head->GetColor().a, 1);
}

TEST_F(TimedEffectsTest, TheCharacterFadesOutAndBackWithItsHeldObjectsUntouchableMeanwhile) {
  auto* head = kid->headTransform->GetComponent<engine::SpriteRenderer>();
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {3, -3.5f, -2});
  ASSERT_TRUE(Hand(*kid, true)->OnHandleInteractee(ball));
  kid->StartRoutine(kid->InvisibleToVisible());
  // Checked before any step: starting the routine already disables the collider and darkens the
  // head.
  EXPECT_FALSE(ball->TouchCollider()->Enabled());
  EXPECT_FLOAT_EQ(head->GetColor().a, 0) << "the blink starts dark";
  StepSeconds(1);
  EXPECT_FLOAT_EQ(head->GetColor().a, 0) << "faded out";
  StepSeconds(9.2);
  EXPECT_TRUE(ball->TouchCollider()->Enabled());
  // At 10.5 s in all the kid is still dark, though the ball became touchable by 10.2 s.
  StepSeconds(0.3);
  EXPECT_FLOAT_EQ(head->GetColor().a, 0) << "it waits half a second before it fades in";
  StepSeconds(0.5);
  EXPECT_FLOAT_EQ(head->GetColor().a, 1);
}

}  // namespace
}  // namespace character_test
