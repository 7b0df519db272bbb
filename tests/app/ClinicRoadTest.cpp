/*
 * Checks that what the kid wears survives on disk. One world plays a script and is destroyed at
 * the end of its block, then a second starts on the same data folder and walks back to the attic.
 * Each parameter pairs a play's name with the script lines that the second world must pass.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <fmt/format.h>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

// The attic's clinic corner and glasses on the shipped pack: a play script walked to its end and
// out of the room, then, after a restart, the attic opened again and checked.
class AtticRestartTest : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(AtticRestartTest, WhatTheKidWasGivenIsStillWornAfterARestart) {
  const auto& [play, expectations] = GetParam();
  const fs::path data = fs::temp_directory_path() /
                        fmt::format("tovik-attic-{}-{}", play, ::testing::UnitTest::GetInstance()->random_seed());
  // A run that ended early may have left a folder of the same name, and its saves would spoil the
  // result.
  fs::remove_all(data);
  {
    std::unique_ptr<engine::World> world = shipped_pack::Start(data);
    ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
    const std::string script = shipped_pack::Text(fs::path(TOVIK_CONTENT) / "plays" / (std::string(play) + ".play"));
    auto error = shipped_pack::Play(*world, script + "back\nexpect scene Level Selection Scene\n");
    ASSERT_FALSE(error) << error->message;
  }
  std::unique_ptr<engine::World> world = shipped_pack::Start(data);
  ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
  auto error = shipped_pack::Play(*world,
                                  std::string("expect scene HomeScreen01\ntap object Tile_Home\n"
                                              "expect scene Level Selection Scene\ntap object Tile_Bedroom\n"
                                              "expect scene Home_Floor1\nclick GameManager/Canvas/FloorButtons/Up\n"
                                              "expect scene Home_Floor2\n") +
                                      expectations);
  // Not fatal, so the folder is still removed after a failure.
  EXPECT_FALSE(error) << error->message;
  // The world goes before its folder, so it no longer uses the files being deleted.
  world.reset();
  fs::remove_all(data);
}

// Test names take letters, digits and underscores, so the hyphenated play names are mapped to
// plain words.
INSTANTIATE_TEST_SUITE_P(
    Attic, AtticRestartTest,
    ::testing::Values(std::pair{"character-clinic", "expect object PatternMask on Kid\nexpect object BandAid on Kid\n"},
                      std::pair{"character-goggles", "expect object Goggles3D on Kid\n"}),
    [](const auto& info) { return std::string(info.param.first) == "character-clinic" ? "Clinic" : "Goggles"; });

}  // namespace
