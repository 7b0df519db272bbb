#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/PhotoPuzzle.h"
#include "game/bases/town/IOCross.h"
#include "game/objects/puzzles/SandCastle_Game.h"
#include "game/progression/CatDataManager.h"

namespace {

namespace fs = std::filesystem;
using namespace Core::Entities;
using shipped_pack::Text;

// Each puzzle room's road, played to every puzzle solved: what it pays, and, after a restart, that
// the puzzles start afresh while what the player made is there once and the coins stay paid.
struct Road {
  const char* room;    // the scene
  const char* script;  // in content/plays
  int coins;           // paid on the way
  const char* made;    // template GUID of what the road made and the room keeps; "" for none
  std::function<void(engine::World&)> afresh;  // checks the room as a new visit finds it
};
void PrintTo(const Road& r, std::ostream* os) { *os << r.room; }

class PuzzleRoomRoadTest : public shipped_pack::RoadTest, public ::testing::WithParamInterface<Road> {
 protected:
  PuzzleRoomRoadTest() : RoadTest(std::string("tovik-puzzles-") + GetParam().room) {}
  nlohmann::json Saved() {
    return nlohmann::json::parse(Text(data / "Storage" / (std::string(GetParam().room) + ".json")));
  }
};

TEST_P(PuzzleRoomRoadTest, EveryPuzzleIsSolvedAndANewVisitStartsAfresh) {
  const Road& road = GetParam();
  const int coins = CatDataManager::Instance()->Statistics().Coins;
  const std::string script = Text(fs::path(TOVIK_CONTENT) / "plays" / road.script);
  ASSERT_FALSE(script.empty());
  ASSERT_NO_FATAL_FAILURE(Play(script));
  const int paid = CatDataManager::Instance()->Statistics().Coins - coins;
  EXPECT_EQ(paid, road.coins);
  ASSERT_NO_FATAL_FAILURE(Play("back\n"));

  Restart();
  EXPECT_EQ(CatDataManager::Instance()->Statistics().Coins, coins + paid) << "the coins stay paid";
  ASSERT_NO_FATAL_FAILURE(Play("expect scene HomeScreen01\nopen scene " + std::string(road.room) + "\nwait 1s\n"));
  if (*road.made) {
    EXPECT_EQ(shipped_pack::CountGuid(Saved(), road.made), 1) << "what was made is kept once";
  }
  road.afresh(*world);
}

void PiecesAtTheirStart(engine::World& world) {
  for (const char* name : {"PuzzlePiece0", "PuzzlePiece3"}) {
    auto* piece = shipped_pack::Find<PuzzlePiece_BP>(world, name);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(piece->Parent(), nullptr) << name;
    EXPECT_FALSE(piece->IsStatic()) << name;
  }
  EXPECT_EQ(shipped_pack::Find<PuzzlePhotoFrame_BP>(world, "PhotoFrame")->pieceCounter, 0);
}

void SandpitHidden(engine::World& world) {
  auto* cross = shipped_pack::Find<IOCross>(world, "TreasureCross");
  ASSERT_NE(cross, nullptr);
  EXPECT_FALSE(cross->sprite->Enabled()) << "the cross is hidden again";
  EXPECT_FALSE(cross->digStarted);
  auto* board = shipped_pack::Find<SandCastle_Game>(world, "CastleBoard");
  ASSERT_NE(board, nullptr);
  EXPECT_FALSE(board->currCastle) << "no silhouette before the lever is tapped";
  EXPECT_FALSE(shipped_pack::Find<IOMiniGame>(world, "CastleLever")->moveUp);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PuzzleRoomRoadTest,
                         ::testing::Values(Road{"School_PuzzleRoom", "school-puzzleroom.play",
                                                PuzzlePhotoFrame_BP::kCoins, "puzzleroom-rocket", PiecesAtTheirStart},
                                           Road{"Beach_Sandpit", "beach-sandpit.play", 2, "", SandpitHidden}),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.room; });

}  // namespace
