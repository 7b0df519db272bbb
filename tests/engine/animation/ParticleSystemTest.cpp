/*
 * Drives particle systems step by step in a test world and checks their particle counts, lives,
 * sizes and play state. Most tests build a system through Make, adjust its settings, then start it
 * with Play or feed it with Emit and advance the world with Step; the last one takes its system
 * from a content bundle. A step lasts 1/60 s, so a one-second life spans 60 steps, and the
 * expected counts follow from rates and lifetimes measured in steps.
 */
#include <gtest/gtest.h>

#include "engine/animation/ParticleSystem.h"
#include "engine/content/Content.h"
#include "support/TestWorld.h"

namespace {

using engine::ParticleSystem;

class ParticleSystemTest : public testing_support::WorldTest {
 protected:
  // A system that does not start by itself, with 1 s lives and no rate unless a test sets one.
  ParticleSystem* Make(const char* name = "Fx", engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = world().CreateObject(name, parent);
    o->SetActive(false);  // so that the settings below are in place when it is enabled
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->playOnEnable = false;
    ps->startLifetime = 1;
    ps->emissionRate = 0;
    o->SetActive(true);
    return ps;
  }
};

TEST_F(ParticleSystemTest, EmittedParticlesCountDownTheirLives) {
  ParticleSystem* ps = Make();
  ps->transform().SetPosition({2, 3, 0});
  ps->startColor = engine::Color::Red();
  ps->startSize = 2;
  ps->sizeMultiplier = 1.5f;
  Step();  // the system starts
  ps->Emit(3);
  // Emit works without Play: the system is alive because it holds particles, although it is not
  // playing.
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  ASSERT_EQ(ps->ParticleCount(), 3);
  const engine::Particle& p = ps->Particles()[0];
  EXPECT_EQ(p.position, (engine::Vec3{2, 3, 0}));
  EXPECT_EQ(p.color, engine::Color::Red());
  // The multiplier is already applied when the particle is emitted: 2 * 1.5 = 3.
  EXPECT_FLOAT_EQ(p.startSize, 3);
  Step(30);
  EXPECT_NEAR(ps->Particles()[0].remainingLifetime, 0.5f, 1e-5);
  Step(29);
  EXPECT_EQ(ps->ParticleCount(), 3);
  Step();
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, ANonLoopingSystemStopsAfterDurationPlusLifetime) {
  ParticleSystem* ps = Make();
  ps->looping = false;
  ps->duration = 1;
  ps->startLifetime = 0.5f;
  ps->emissionRate = 10;
  Step();
  ps->Play();
  Step(60);  // one cycle: ten particles, the first ones already gone
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_FALSE(ps->IsEmitting());
  // One particle comes every 0.1 s and lives 0.5 s, so of the ten emitted only the five of the
  // last half second remain.
  EXPECT_EQ(ps->ParticleCount(), 5);
  Step(29);
  EXPECT_TRUE(ps->IsPlaying());
  Step();  // 1.5 s: the last particle's life is over
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsStopped());
  EXPECT_FALSE(ps->IsAlive());
}

TEST_F(ParticleSystemTest, LoopingBurstsFireOncePerCycle) {
  ParticleSystem* ps = Make();
  ps->duration = 0.5f;
  ps->startLifetime = 10;
  // Each entry is a time within the cycle and a count. Lives of 10 s outlast the test, so
  // ParticleCount is the running total of all bursts.
  ps->bursts = {{0, 4}, {0.25f, 1}};
  Step();
  ps->Play();
  Step();
  EXPECT_EQ(ps->ParticleCount(), 4);
  Step(15);
  EXPECT_EQ(ps->ParticleCount(), 5);
  Step(15);  // the second cycle begins
  EXPECT_EQ(ps->ParticleCount(), 9);
  ps->maxParticles = 10;
  Step(30);
  // The second cycle's burst at 0.25 s brings the total to 10, and the four particles of the third
  // cycle find no room.
  EXPECT_EQ(ps->ParticleCount(), 10) << "capped";
}

TEST_F(ParticleSystemTest, StopLetsParticlesRunOutAndClearDropsThem) {
  ParticleSystem* ps = Make();
  ps->emissionRate = 60;
  Step();
  ps->Play();
  Step(10);
  EXPECT_EQ(ps->ParticleCount(), 10);
  ps->Stop();
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_TRUE(ps->IsAlive());
  Step(10);
  EXPECT_EQ(ps->ParticleCount(), 10) << "no new particles after Stop";
  ps->Clear();
  EXPECT_FALSE(ps->IsAlive());
  ps->Play();
  Step(5);
  // The second flag drops living particles at once, where a plain Stop leaves them to run out.
  ps->Stop(true, true);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PauseFreezesLives) {
  ParticleSystem* ps = Make();
  Step();
  ps->Play();
  ps->Emit(1);
  ps->Pause();
  // This is twice the particle's life, so it survives only if its countdown stands still.
  Step(120);
  EXPECT_TRUE(ps->IsPaused());
  EXPECT_EQ(ps->ParticleCount(), 1);
  ps->Play();
  EXPECT_TRUE(ps->IsPlaying());
  Step(60);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayStopAndAliveWithOrWithoutChildren) {
  ParticleSystem* parent = Make("Parent");
  ParticleSystem* child = Make("Child", &parent->Owner());
  Step();
  parent->Play(false);
  EXPECT_TRUE(parent->IsPlaying());
  EXPECT_FALSE(child->IsPlaying());
  parent->Stop(false);
  parent->Play();
  EXPECT_TRUE(child->IsPlaying());
  parent->Stop(false);
  EXPECT_TRUE(parent->IsAlive(true)) << "the child still emits";
  // With no rate and no particles of its own, the stopped parent counts as alive only through its
  // child.
  EXPECT_FALSE(parent->IsAlive(false));
  parent->Stop();
  EXPECT_FALSE(child->IsPlaying());
}

TEST_F(ParticleSystemTest, EmitParamsOverrideStartValues) {
  ParticleSystem* ps = Make();
  engine::ParticleEmitParams params;
  params.position = engine::Vec3{5, 6, 0};
  params.startLifetime = 0.25f;
  params.startColor = engine::Color::Blue();
  ps->Emit(params, 1);
  ASSERT_EQ(ps->ParticleCount(), 1);
  EXPECT_EQ(ps->Particles()[0].position, (engine::Vec3{5, 6, 0}));
  EXPECT_EQ(ps->Particles()[0].color, engine::Color::Blue());
  // The overriding 0.25 s life is over after 15 steps; the system's own 1 s would need 60.
  Step(16);
  EXPECT_EQ(ps->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, SizeOverLifetimeFollowsItsCurve) {
  ParticleSystem* ps = Make();
  ps->sizeOverLifetime.enabled = true;
  ps->sizeOverLifetime.curve = {{0, 0}, {0.5f, 1}};
  ps->sizeOverLifetime.multiplier = 9;
  ps->Emit(1);
  EXPECT_FLOAT_EQ(ps->SizeOf(ps->Particles()[0]), 0);
  Step(15);
  // A quarter of the life is halfway to the key at 0.5, so the curve gives 0.5, times 9 is 4.5.
  EXPECT_NEAR(ps->SizeOf(ps->Particles()[0]), 4.5f, 1e-4);
  Step(30);
  // At 0.75 of the life the last key is past, and the curve holds its final value of 1.
  EXPECT_NEAR(ps->SizeOf(ps->Particles()[0]), 9, 1e-4);
}

TEST_F(ParticleSystemTest, ContentFieldsAndPlayOnEnable) {
  ASSERT_NE(world().GetContent().LoadBundle("bundles/anim"), nullptr);
  auto* tpl = world().GetContent().FindAsset<engine::SceneObject>("Templates/DoorObject");
  ASSERT_NE(tpl, nullptr);
  auto* ps = world().Instantiate(*tpl)->GetComponent<ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(ps->sortingOrder, 40);
  EXPECT_TRUE(ps->IsPlaying()) << "plays on enable by default";
  Step();
  ASSERT_EQ(ps->ParticleCount(), 3);  // the burst at 0
  EXPECT_EQ(ps->Particles()[0].color, engine::Color::Red());
  ps->Owner().SetActive(false);
  EXPECT_EQ(ps->ParticleCount(), 0) << "a hidden system drops its particles";
}

}  // namespace
