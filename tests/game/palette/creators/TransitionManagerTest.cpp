/*
 * Checks the camera zoom and overlay alpha of a screen fade frame by frame. SetUp wires the fade
 * to a hub and an image, Run drives one routine through the world's scheduler and returns what
 * each frame showed, and the tests compare chosen frames. With the step left as it is, the camera
 * size moves between 7.68 and 3 and alpha between 0 and 1, a twentieth of the way per frame.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "game/palette/creators/TransitionManager.h"
#include "support/HubWorld.h"

namespace {

using Character::Creator::TransitionManager;

class TransitionManagerTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    engine::SceneObject* overlay = world().CreateObject("Overlay");
    image = overlay->AddComponent<engine::Image>();
    image->color = {0.2f, 0.4f, 0.6f, 0};
    fade = world().CreateObject("Transition")->AddComponent<TransitionManager>();
    fade->interactiveSystem = hub;
    fade->image = image;
  }

  struct Frame {
    float size, alpha;
  };
  // Runs one fade, recording the camera size and overlay alpha after each frame it ran in.
  std::vector<Frame> Run(engine::Routine routine) {
    std::vector<Frame> frames;
    // StartRoutine already runs the fade up to its first wait, so the frame recorded before any
    // Step holds the first step, not the starting state.
    engine::RoutineHandle handle = fade->StartRoutine(std::move(routine));
    frames.push_back({camera->OrthographicSize(), image->color.a});
    // The cap of 100 frames makes a fade that never ends fail on its frame count instead of
    // hanging the test.
    while (world().Routines().IsRunning(handle) && frames.size() < 100) {
      Step();
      frames.push_back({camera->OrthographicSize(), image->color.a});
    }
    return frames;
  }

  TransitionManager* fade = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(TransitionManagerTest, FadeOutZoomsInAndCoversTheScreenInTwentySteps) {
  std::vector<Frame> frames = Run(fade->FadeOut());
  // Twenty steps shown, then one more frame finds the value at 1 and ends the fade.
  ASSERT_EQ(frames.size(), 21u);
  // The way is 7.68 - 3 = 4.68, so one step of 0.05 takes off 0.234: first 7.446, then 7.212.
  EXPECT_NEAR(frames[0].size, 7.446f, 1e-4);
  EXPECT_NEAR(frames[0].alpha, 0.05f, 1e-6);
  EXPECT_NEAR(frames[1].size, 7.212f, 1e-4);
  EXPECT_NEAR(frames[9].alpha, 0.5f, 1e-6);
  EXPECT_FLOAT_EQ(frames[19].size, 3.0f);
  EXPECT_FLOAT_EQ(frames[19].alpha, 1.0f);
  EXPECT_FLOAT_EQ(frames[20].size, 3.0f);
  // The overlay keeps its colour; only its alpha changes.
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  EXPECT_FLOAT_EQ(image->color.b, 0.6f);
}

TEST_F(TransitionManagerTest, FadeInZoomsBackOutAndClearsTheScreen) {
  std::vector<Frame> frames = Run(fade->FadeIn());
  ASSERT_EQ(frames.size(), 21u);
  EXPECT_NEAR(frames[0].size, 3.234f, 1e-4);
  EXPECT_NEAR(frames[0].alpha, 0.95f, 1e-6);
  EXPECT_FLOAT_EQ(frames[19].size, 7.68f);
  EXPECT_FLOAT_EQ(frames[19].alpha, 0.0f);
}

TEST_F(TransitionManagerTest, AStepOfNothingEndsTheFadeAtOnceRatherThanNever) {
  fade->fadingSpeed = 0;
  std::vector<Frame> frames = Run(fade->FadeOut());
  // One frame shows the final state and the next one ends the routine.
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_FLOAT_EQ(frames[0].size, 3.0f);
  EXPECT_FLOAT_EQ(frames[0].alpha, 1.0f);
}

TEST_F(TransitionManagerTest, WithoutHubOrOverlayTheFadeStillRunsToItsEnd) {
  fade->interactiveSystem.Reset();
  fade->image.Reset();
  std::vector<Frame> frames = Run(fade->FadeOut());
  EXPECT_EQ(frames.size(), 21u);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5.0f);
}

}  // namespace
