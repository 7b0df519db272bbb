#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/objects/town/IOSwimmingPool.h"

namespace {

using shipped_pack::Text;

constexpr const char* kToPool = R"(expect scene HomeScreen01
tap object Tile_Beach
expect scene Beach Selection Scene
tap object Tile_Pool
expect scene Beach_Pool
)";

// The pool played through the real device on the shipped pack, on a data folder of its own that a
// restart keeps.
class BeachPoolRoadTest : public shipped_pack::RoadTest {
 protected:
  BeachPoolRoadTest() : RoadTest("tovik-beach-pool") {}
  nlohmann::json SavedPool() {
    return nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Beach_Pool.json"));
  }
};

// Left and restarted: the duck floats in the pool again, saved once in the pool's record; two saves
// of a visit write the same room.
TEST_F(BeachPoolRoadTest, TheShippedRoadPlaysAndTheFloatersComeBackAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "beach-pool.play")));
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Beach Selection Scene\n"));
  const nlohmann::json first = SavedPool();
  const nlohmann::json* pool = shipped_pack::RoomItem(first, "Pool");
  ASSERT_NE(pool, nullptr);
  EXPECT_EQ(shipped_pack::CountGuid(*pool, "pool-duck"), 1) << first.dump();
  EXPECT_EQ(shipped_pack::CountGuid(first, "pool-duck"), 1) << "saved once, in the pool";

  Restart();
  ASSERT_NO_FATAL_FAILURE(Play(kToPool));
  auto* rebuilt = shipped_pack::Find<IOSwimmingPool>(*world, "Pool");
  ASSERT_NE(rebuilt, nullptr);
  int ducks = 0;
  for (const auto& [swimmer, routine] : rebuilt->swimmers) ducks += swimmer && swimmer->Owner().Name() == "Duck";
  EXPECT_EQ(ducks, 1);
  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Beach Selection Scene\n"));
  EXPECT_EQ(shipped_pack::CountGuid(SavedPool(), "pool-duck"), 1);
}

}  // namespace
