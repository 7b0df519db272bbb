/*
 * Checks that a jug's pour sound starts once, stops when the jug is over nothing, and never takes
 * another sound down with it. Each test drives the jug by calling Fill once per update, with a
 * carrier or with null, and then counts the one-shot sources still playing in the SoundManager
 * that the hub shares with the jug.
 */
#include "game/bases/locations/IORotatingFiller.h"

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/IOLiquidCarrier.h"
#include "game/core/interaction/SoundManager.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOLiquidCarrier;
using Core::Systems::SoundManager;
using Fablewick::DidivurAvuvo::IORotatingFiller;

// A jug tilting 30 degrees with the 3 s clip "splash" as its pour sound, beside a scene sound
// player whose loop plays "engine".
class RotatingFillerTest : public hub_test::HubTest {
 protected:
  // The order matters: the sound bundle is loaded and the world stepped before the SoundManager
  // starts, and the manager is set on the hub before the jug and the carriers join it.
  void SetUp() override {
    HubTest::SetUp();
    auto* loader = world().CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/sound"};
    loader->Init();
    Step();
    MakeHub();
    sound = world().CreateObject("AudioSystem", &hub->Owner())->AddComponent<SoundManager>();
    sound->Init();
    hub->Audio = sound;
    Step(160);  // past the start's silence
    ASSERT_EQ(sound->GetAudioKey("engine", ""), "engine");

    engine::SceneObject* owner = world().CreateObject("Jug", &hub->Owner());
    owner->AddComponent<engine::BoxCollider2D>();
    jug = owner->AddComponent<IORotatingFiller>();
    jug->renderer = world().CreateObject("Picture", owner)->AddComponent<engine::SpriteRenderer>();
    jug->rotation = 30;
    jug->pourSound = "splash";
    jug->SetISystem(hub);
    glass = MakeCarrier("Glass");
    other = MakeCarrier("Other");
  }
  IOLiquidCarrier* MakeCarrier(const char* name) {
    engine::SceneObject* owner = world().CreateObject(name, &hub->Owner());
    owner->AddComponent<engine::BoxCollider2D>();
    auto* carrier = owner->AddComponent<IOLiquidCarrier>();
    carrier->SetISystem(hub);
    return carrier;
  }
  // Pours over the carrier until it is filled (at most 60 updates).
  void PourInto(IOLiquidCarrier* carrier) {
    // The jug sets toFill to the carrier once it is full, which ends the loop. The limit makes a
    // jug that never fills fail the test's check and not hang it.
    for (int i = 0; i < 60 && jug->toFill.Get() != carrier; ++i) jug->Fill(carrier);
  }
  // Looks through the pool of one-shot players only. The loop has a source of its own, so "engine"
  // playing is not counted.
  int PlayingOneShots() const {
    int playing = 0;
    for (const auto& source : sound->_players) playing += source->IsPlaying() ? 1 : 0;
    return playing;
  }

  SoundManager* sound = nullptr;
  IORotatingFiller* jug = nullptr;
  IOLiquidCarrier* glass = nullptr;
  IOLiquidCarrier* other = nullptr;
};

// The count goes from 1 for the pour to 2 with the foreign splash, and back to 1 when the jug
// stops its own. After that isPouringSoundPlayed is false, so with one more splash the count stays
// at 2 through five further calls.
TEST_F(RotatingFillerTest, OverNothingOnlyItsOwnPourSoundStopsAndOnlyOnce) {
  sound->PlayInLoop("engine", 1);
  PourInto(glass);
  ASSERT_EQ(jug->toFill.Get(), glass);
  EXPECT_TRUE(jug->isPouringSoundPlayed);
  EXPECT_EQ(PlayingOneShots(), 1) << "the pour sound";
  PourInto(other);
  EXPECT_EQ(jug->toFill.Get(), other) << "straight onto a second glass it fills that one";
  EXPECT_EQ(PlayingOneShots(), 1) << "and plays no second pour sound";

  sound->PlayOneShot("splash", 1);  // a sound of something else in the scene
  jug->Fill(nullptr);
  EXPECT_EQ(PlayingOneShots(), 1) << "the other one-shot plays on";
  EXPECT_TRUE(sound->loopSource->IsPlaying()) << "the loop plays on";
  EXPECT_FALSE(jug->isPouringSoundPlayed);
  EXPECT_EQ(jug->toFill.Get(), nullptr);

  sound->PlayOneShot("splash", 1);
  for (int i = 0; i < 5; ++i) jug->Fill(nullptr);
  EXPECT_EQ(PlayingOneShots(), 2) << "further updates over nothing stop nothing";
  EXPECT_TRUE(sound->loopSource->IsPlaying());
}

TEST_F(RotatingFillerTest, ThePourSoundStoppedLongAfterItsSourceMovedOnStopsNothingElse) {
  PourInto(glass);
  // The pour sound plus poolCapacity more is one too many for the pool, so the source that played
  // the pour is given to a later splash. The jug must notice that and leave it alone.
  for (int i = 0; i < SoundManager::poolCapacity; ++i) sound->PlayOneShot("splash", 1);
  ASSERT_EQ(PlayingOneShots(), SoundManager::poolCapacity);
  jug->Fill(nullptr);
  EXPECT_EQ(PlayingOneShots(), SoundManager::poolCapacity) << "its source now plays another sound";
}

TEST_F(RotatingFillerTest, HeldOverAGlassAgainAfterNothingItPoursWithANewSound) {
  PourInto(glass);
  // This clears toFill, so the same glass counts as not yet filled and the pour sound may start
  // again.
  jug->Fill(nullptr);
  ASSERT_EQ(PlayingOneShots(), 0);
  for (int i = 0; i < 60 && jug->toFill.Get() != glass; ++i) jug->Fill(glass);
  EXPECT_EQ(jug->toFill.Get(), glass) << "the glass it left is a new glass to fill";
  EXPECT_EQ(PlayingOneShots(), 1);
}

}  // namespace
