#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/core/World.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/CharacterPalette.h"

namespace {

using shipped_pack::Text;

constexpr const char* kToTreehouse = R"(expect scene HomeScreen01
tap object Tile_Home
expect scene Level Selection Scene
tap object Tile_Attic
expect scene Home_Floor2
tap object Tile_Playroom
expect scene Home_Playroom
tap object Tile_ScienceLab
expect scene Home_ScienceLab
tap object Tile_Treehouse
expect scene Home_Treehouse
)";

// The tree house played through the real device on the shipped pack, on a data folder of its own
// that a restart keeps: the garden and the loft are two parts of the room with a hub each.
class TreehouseRoadTest : public shipped_pack::RoadTest {
 protected:
  TreehouseRoadTest() : RoadTest("tovik-treehouse") {}
  nlohmann::json Saved(const char* file) { return nlohmann::json::parse(Text(data / "Storage" / file)); }
  // The hub object of the part the named object belongs to.
  std::string PartOf(const char* name) {
    auto* object = shipped_pack::Find<Core::Entities::IObject>(*world, name);
    Core::Systems::InteractiveSystem* hub = object ? object->GetISystem() : nullptr;
    return hub ? hub->Owner().Name() : "none";
  }
};

TEST_F(TreehouseRoadTest, EachPartKeepsWhatWasSentToItAcrossAVisitAndARestart) {
  Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "treehouse.play"));
  EXPECT_EQ(world->FindObjectsOfType<Core::Systems::Palette::CharacterPalette>(true).size(), 1u)
      << "the room has one character palette, the garden's";
  EXPECT_EQ(PartOf("Ball"), "Loft");
  EXPECT_EQ(PartOf("Teddy"), "Garden");

  // Each part wrote its own file, and nothing is in both or in neither.
  const nlohmann::json garden = Saved("Home_Treehouse.json");
  const nlohmann::json loft = Saved("Home_Treehouse_Loft.json");
  EXPECT_EQ(shipped_pack::CountGuid(garden, "demo-ball"), 0);
  EXPECT_EQ(shipped_pack::CountGuid(garden, "demo-teddy"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(loft, "demo-ball"), 1);
  EXPECT_EQ(shipped_pack::CountGuid(loft, "demo-teddy"), 0);
  EXPECT_EQ(shipped_pack::CountGuid(loft, "demo-table"), 1);

  world.reset();
  Boot();
  Play(kToTreehouse);
  Play("expect object Ball on Table\nexpect object Garden/Teddy\n");
  EXPECT_EQ(PartOf("Ball"), "Loft");
  EXPECT_EQ(PartOf("Teddy"), "Garden");
  // Sent back down, the ball joins the garden again.
  Play("drop object Ball on object LoftBasket\nexpect object Garden/Ball\n");
  EXPECT_EQ(PartOf("Ball"), "Garden");
}

}  // namespace
