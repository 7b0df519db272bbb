#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/SceneLookup.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/progression/legacy/SaveState.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kToSlots =
    "expect scene HomeScreen01\n"
    "click HomeMenu/PlayButton\n"
    "expect scene PreSelectionScreen\n"
    "tap object Tile_Slots\n"
    "expect scene LegacySlots\n";
// Searched for verbatim in the shipped script, newline included, so that script has to keep this
// exact line.
constexpr const char* kLoad = "click SlotMenu/LoadPanelButton\n";

class LegacySlotRoadTest : public shipped_pack::RoadTest {
 protected:
  LegacySlotRoadTest() : RoadTest("tovik-legacy") {}
  void Start() { Restart(); }
  bool Play(const std::string& text) {
    auto failed = shipped_pack::Play(*world, text);
    EXPECT_FALSE(failed) << (failed ? failed->message : "");
    return !failed;
  }
  // Each of the template's objects shows once; the moved ball stands where it was left.
  void ExpectEachObjectOnce() {
    for (const char* name : {"Ball", "Teddy", "Apple"})
      EXPECT_EQ(runner::FindNamed(*world, name, true).size(), 1u) << name;
    auto balls = runner::FindNamed(*world, "Ball");
    ASSERT_EQ(balls.size(), 1u);
    EXPECT_NEAR(balls[0]->transform().Position().x, -6, 0.5);
  }
  int SavedCount(const nlohmann::json& record, const std::string& name) {
    int n = 0;
    for (const auto& item : record["items"]) n += item.value("name", "") == name;
    return n;
  }
};

// A slot made from a template, saved and loaded again, holds each object once, there and after a
// restart; saving the loaded slot again records each object once.
TEST_F(LegacySlotRoadTest, ALoadedSlotShowsEachSavedObjectOnceAcrossARestart) {
  const std::string script = shipped_pack::Text(fs::path(TOVIK_CONTENT) / "plays" / "legacy-slot-objects.play");
  const size_t load = script.find(kLoad);
  ASSERT_NE(load, std::string::npos);
  ASSERT_TRUE(Play(script));
  ExpectEachObjectOnce();

  Start();
  // The tail starts at the load click itself, so the restarted game walks to the slots and loads
  // without making the slot again.
  ASSERT_TRUE(Play(kToSlots + script.substr(load)));
  ExpectEachObjectOnce();
  ASSERT_TRUE(Play("click SlotButtons/SaveButton\nwait 0.5s\n"));
  const nlohmann::json record = SaveState::ReadSlot(0);
  for (const char* name : {"Ball", "Teddy", "Apple"}) EXPECT_EQ(SavedCount(record, name), 1) << name;
}

}  // namespace
