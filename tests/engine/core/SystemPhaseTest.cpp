#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"
#include "support/TestWorld.h"

using engine::SystemPhase;
using testing::ElementsAre;

namespace {

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A system of a given phase that notes each frame hook it gets; Tag tells two of one phase apart.
template <SystemPhase P, char Tag>
class Probe : public engine::EngineSystem {
 public:
  explicit Probe(engine::World& world) : EngineSystem(world, P) {}
  void OnFrame() override { Calls().push_back(std::string(1, Tag)); }
};

using AudioA = Probe<SystemPhase::Audio, 'a'>;
using AudioB = Probe<SystemPhase::Audio, 'b'>;
using AnimationProbe = Probe<SystemPhase::Animation, 'n'>;
using VideoProbe = Probe<SystemPhase::Video, 'v'>;

// A tweens-phase system that makes an audio-phase and a video-phase system in its first frame.
class Maker : public engine::EngineSystem {
 public:
  explicit Maker(engine::World& world) : EngineSystem(world, SystemPhase::Tweens) {}
  void OnFrame() override {
    Calls().push_back("t");
    world_.System<AudioA>();
    world_.System<VideoProbe>();
  }
};

class SystemPhaseTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    Calls().clear();
  }
};

TEST_F(SystemPhaseTest, SystemsRunByPhaseAndWithinAPhaseInTheOrderTheyWereMade) {
  world().System<VideoProbe>();
  world().System<AudioB>();
  world().System<AnimationProbe>();
  world().System<AudioA>();
  Step();
  EXPECT_THAT(Calls(), ElementsAre("b", "a", "n", "v"));
}

TEST_F(SystemPhaseTest, SystemMadeDuringTheFrameJoinsFromItsOwnPhase) {
  world().System<Maker>();
  Step();
  EXPECT_THAT(Calls(), ElementsAre("t", "v")) << "the audio phase had passed; the maker runs once";
  Calls().clear();
  Step();
  EXPECT_THAT(Calls(), ElementsAre("a", "t", "v"));
}

}  // namespace
