#include <gtest/gtest.h>

#include <memory>

#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"

namespace {

class Late : public engine::EngineSystem {
 public:
  explicit Late(engine::World& world) : EngineSystem(world, engine::SystemPhase::Render) {}
};

class Early : public engine::EngineSystem {
 public:
  explicit Early(engine::World& world) : EngineSystem(world, engine::SystemPhase::Input) {}
  // Torn down after the later phase's system: by then that one is gone.
  ~Early() override { lateSeenAtTeardown = world_.FindSystem<Late>() != nullptr; }
  static inline bool lateSeenAtTeardown = true;
};

// Systems found by type are found anew whenever the answer may have changed: a system made after it
// was missed, a world torn down (its systems with it), another world made where the last one stood.
TEST(SystemLookupTest, AFoundSystemIsAlwaysTheWorldsOwnAndLiving) {
  const engine::World* firstAddress = nullptr;
  {
    auto world = std::make_unique<engine::World>();
    firstAddress = world.get();
    EXPECT_EQ(world->FindSystem<Late>(), nullptr);
    Late& late = world->System<Late>();
    EXPECT_EQ(world->FindSystem<Late>(), &late) << "a system made after a miss is found";
    EXPECT_EQ(world->FindSystem<Late>(), &late);
    world->System<Early>();
    Early::lateSeenAtTeardown = true;
  }
  EXPECT_FALSE(Early::lateSeenAtTeardown) << "a system torn down is not found by those torn down after it";

  // A world made right after often stands where the last one stood.
  auto next = std::make_unique<engine::World>();
  EXPECT_EQ(next->FindSystem<Late>(), nullptr) << (next.get() == firstAddress ? "same address" : "new address");
  Late& fresh = next->System<Late>();
  EXPECT_EQ(next->FindSystem<Late>(), &fresh);
}

}  // namespace
