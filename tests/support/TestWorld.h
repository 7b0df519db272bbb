#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

namespace testing_support {

// A fresh world per test: the test content pack, a temporary data folder (removed afterwards),
// fixed 60 fps time, random seed 1 and the log kept for inspection.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { world_ = std::make_unique<engine::World>(Options()); }
  void TearDown() override { world_.reset(); }

  static engine::WorldOptions Options() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_TEST_CONTENT;
    options.seed = 1;
    return options;
  }

  engine::World& world() { return *world_; }
  engine::Log& log() { return world_->GetLog(); }
  void Step(int frames = 1) { world_->StepFrames(frames); }
  bool LogHas(std::string_view text) const { return world_->GetLog().Contains(text); }
  // Loads a content scene and steps until it is in place.
  engine::Scene* LoadScene(std::string_view name) {
    auto op = world_->LoadSceneAsync(name);
    for (int i = 0; i < 10 && !op->IsDone(); ++i) Step();
    return world_->FindScene(name);
  }

  // Pointer injection: queued now, dispatched in the next Step's input phase (screen pixels,
  // origin bottom-left; ids 0..9 are touches, -1 the mouse).
  engine::Input& input() { return world_->System<engine::Input>(); }
  void Press(int pointerId, engine::Vec2 screen) { input().Press(pointerId, screen); }
  void Move(int pointerId, engine::Vec2 screen) { input().Move(pointerId, screen); }
  void Release(int pointerId, engine::Vec2 screen) { input().Release(pointerId, screen); }
  // A press and release at one point, both dispatched by the next Step.
  void Tap(engine::Vec2 screen, int pointerId = 0) {
    Press(pointerId, screen);
    Release(pointerId, screen);
  }

  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
