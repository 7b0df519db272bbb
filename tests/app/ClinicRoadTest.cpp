#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>


#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;

// The attic's clinic corner and glasses on the shipped pack: a play script walked to its end and
// out of the room, then, after a restart, the attic opened again and checked.
class AtticRestartTest : public shipped_pack::RoadTestOn<::testing::TestWithParam<std::pair<const char*, const char*>>> {
 protected:
  AtticRestartTest() : RoadTestOn(std::string("tovik-attic-") + GetParam().first) {}
};

TEST_P(AtticRestartTest, WhatTheKidWasGivenIsStillWornAfterARestart) {
  const auto& [play, expectations] = GetParam();
  const std::string script = shipped_pack::Text(fs::path(TOVIK_CONTENT) / "plays" / (std::string(play) + ".play"));
  Play(script + "back\nexpect scene Level Selection Scene\n");
  Restart();
  Play(std::string("expect scene HomeScreen01\nopen scene Home_Floor2\n") + expectations);
}

// Test names take letters, digits and underscores, so the hyphenated play names are mapped to
// plain words.
INSTANTIATE_TEST_SUITE_P(
    Attic, AtticRestartTest,
    ::testing::Values(std::pair{"character-clinic", "expect object PatternMask on Kid\nexpect object BandAid on Kid\n"},
                      std::pair{"character-goggles", "expect object Goggles3D on Kid\n"}),
    [](const auto& info) { return std::string(info.param.first) == "character-clinic" ? "Clinic" : "Goggles"; });

}  // namespace
