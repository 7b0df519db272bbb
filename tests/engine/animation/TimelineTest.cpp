#include "engine/animation/Timeline.h"

#include <memory>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

namespace {

class TimelineTest : public testing_support::WorldTest {};

// The director starts each cue's state when its time comes, on the object the cue names, and ends
// after the timeline's duration; a cue without an animator is logged and skipped.
TEST_F(TimelineTest, CuesPlayInTimeOrderAndTheTimelineEndsAfterItsDuration) {
  engine::SceneObject* root = world().CreateObject("Juicer");
  engine::SceneObject* arm = world().CreateObject("Arm", world().CreateObject("Press", root));
  auto* armAnimator = arm->AddComponent<engine::Animator>();
  engine::AnimatorController controller;
  controller.Read(nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
      {"name": "Idle", "length": 1}, {"name": "Down", "length": 1}, {"name": "Up", "length": 1}]}]})"),
                  world(), "press controller");
  armAnimator->SetController(&controller);
  auto* director = root->AddComponent<engine::PlayableDirector>();
  auto timeline = std::make_unique<engine::TimelineAsset>();
  timeline->duration = 2;
  timeline->cues = {{1.0f, "Press/Arm", "Up"}, {0.0f, "Press/Arm", "Down"}, {0.5f, "Nowhere", "Lost"}};
  director->Play(timeline.get());
  EXPECT_TRUE(director->IsPlaying());
  EXPECT_DOUBLE_EQ(director->Duration(), 2);
  world().Step();
  EXPECT_EQ(armAnimator->GetCurrentStateInfo(0).name, "Down");
  world().StepSeconds(0.6);
  EXPECT_TRUE(LogHas("timeline cue \"Lost\" finds no animator at \"Nowhere\""));
  world().StepSeconds(0.5);
  EXPECT_EQ(armAnimator->GetCurrentStateInfo(0).name, "Up");
  world().StepSeconds(1);
  EXPECT_FALSE(director->IsPlaying());
  EXPECT_EQ(director->Time(), 0);

  director->Play();  // no playable asset of its own
  EXPECT_FALSE(director->IsPlaying());
  EXPECT_TRUE(LogHas("Juicer: no timeline to play"));
}

}  // namespace
