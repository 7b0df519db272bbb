#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/PhotoPuzzle.h"
#include "game/bases/town/IOCross.h"
#include "engine/ui/Text.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/puzzles/NumberGame_Manager.h"
#include "game/objects/puzzles/SandCastle_Game.h"
#include "game/objects/puzzles/Vault_Manager.h"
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
  std::vector<const char*> made;  // template GUIDs of what the road made and the room keeps
  std::function<void(engine::World&)> afresh;  // checks the room as a new visit finds it
  // What is played after the script to solve what a script cannot (it does not know where the
  // shuffled numbers and the right answer stand); none: nothing.
  std::function<std::string(engine::World&)> solve = nullptr;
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
  if (road.solve) {
    ASSERT_NO_FATAL_FAILURE(Play(road.solve(*world)));
  }
  const int paid = CatDataManager::Instance()->Statistics().Coins - coins;
  EXPECT_EQ(paid, road.coins);
  ASSERT_NO_FATAL_FAILURE(Play("back\n"));

  Restart();
  EXPECT_EQ(CatDataManager::Instance()->Statistics().Coins, coins + paid) << "the coins stay paid";
  ASSERT_NO_FATAL_FAILURE(Play("expect scene HomeScreen01\nopen scene " + std::string(road.room) + "\nwait 1s\n"));
  for (const char* guid : road.made) EXPECT_EQ(shipped_pack::CountGuid(Saved(), guid), 1) << guid << " is kept once";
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

// The runner's path of the button a label sits in.
std::string ButtonPath(const engine::Text& label) {
  std::string path;
  for (const engine::SceneObject* o = label.Owner().Parent(); o; o = o->Parent())
    path = o->Name() + (path.empty() ? "" : "/" + path);
  return path;
}

// The door's numbers tapped from 1 to 10, its ducks taken out (only an open basket gives them), the
// door closed; the vault's right answer, its duck taken out and the prize dropped.
std::string SolveDoorAndVault(engine::World& world) {
  std::string script;
  auto* door = shipped_pack::Find<NumberGame_Manager>(world, "NumberDoor");
  if (!door || !door->sg) return "expect object SortingPanelThatIsMissing\n";
  for (int n = 1; n <= 10; ++n)
    for (const auto& label : door->sg->numberTexts)
      if (label && label->text == std::to_string(n)) script += "click " + ButtonPath(*label) + "\n";
  script += "wait 1s\ndrop object DoorDuck1 on world -1 -3\ndrop object DoorDuck2 on world 0 -3\n";
  script += "tap object NumberDoor\nwait 1s\n";
  auto* vault = shipped_pack::Find<Vault_Manager>(world, "Vault");
  if (!vault || !vault->qg) return script + "expect object QuestionPanelThatIsMissing\n";
  const QuestionGenerator& quiz = *vault->qg;
  script += "click " + ButtonPath(*quiz.answearTxts[static_cast<size_t>(quiz.answerCounter)]) + "\n";
  script += "wait 1.5s\ndrop object VaultDuck on world 6 -3\ndrop object VaultPrize on world 2 -3\n";
  return script;
}

void DoorAndVaultLocked(engine::World& world) {
  auto* door = shipped_pack::Find<NumberGame_Manager>(world, "NumberDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_EQ(door->counter, 0);
  EXPECT_FALSE(door->spwnObj);
  for (const char* duck : {"DoorDuck1", "VaultDuck"}) {
    auto* toy = shipped_pack::Find<IOSimple>(world, duck);
    ASSERT_NE(toy, nullptr);
    EXPECT_FALSE(toy->TouchCollider()->Enabled()) << duck << " is locked in its basket again";
  }
  EXPECT_TRUE(shipped_pack::Find<IOSimple>(world, "VaultPrize")->IsStatic()) << "the prize is in the vault again";
  auto panels = world.FindObjectsOfType<QuestionGenerator>(true);
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_FALSE(panels[0]->Owner().ActiveSelf());
  EXPECT_FALSE(panels[0]->isRight);
}

INSTANTIATE_TEST_SUITE_P(Rooms, PuzzleRoomRoadTest,
                         ::testing::Values(Road{"School_PuzzleRoom", "school-puzzleroom.play",
                                                PuzzlePhotoFrame_BP::kCoins, {"puzzleroom-rocket", "studio-photo"},
                                                PiecesAtTheirStart},
                                           Road{"Beach_Sandpit", "beach-sandpit.play", 2, {}, SandpitHidden},
                                           Road{"School_PuzzleRoom2", "school-puzzleroom2.play", 0, {},
                                                DoorAndVaultLocked, SolveDoorAndVault}),
                         [](const ::testing::TestParamInfo<Road>& info) { return info.param.room; });

}  // namespace
