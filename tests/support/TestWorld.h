#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/World.h"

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

  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_support
