// CPU cost of a puzzle room: one frame of the School world's puzzle room with every puzzle busy
// (the four photo-puzzle pieces and the four rings always moving, the two merge stars carried to
// and fro, the puzzle glasses changing wearer every half second, lighting and dimming the puzzle),
// beside the floor the puzzle work stands on: one frame of the same room idle, every puzzle at rest
// (what the room costs with no puzzle moving). Target: under 500 us a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "FloorTimer.h"
#include "app/lib/ContentStart.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/PlayScript.h"
#include "app/lib/ScriptRunner.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/bases/common/PhotoPuzzle.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/Eyewear_PetS.h"
#include "game/objects/puzzles/MergeFeature_Home.h"
#include "game/objects/puzzles/Stacking_Home.h"

namespace {

using namespace Core::Entities;

constexpr double kTargetUs = 500;

// The shipped game opened on the puzzle room, on a data folder of its own.
std::unique_ptr<engine::World> OpenRoom(std::string& error) {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  options.seed = 1;
  auto world = std::make_unique<engine::World>(options);
  runner::LoadContentBundles(*world);
  runner::LoadFirstScene(*world);
  runner::ParsedScript script = runner::ParsePlayScript("open scene School_PuzzleRoom\nwait 2s\n");
  runner::EngineDevice device(*world);
  runner::ScriptRunner player(*world, device, world->Files().DataRoot(), nullptr);
  if (auto failed = player.Run(script.commands)) error = failed->message;
  return world;
}

// Keeps the room's puzzles moving: every piece, ring and star swings between two places.
class BusyRoom {
 public:
  explicit BusyRoom(engine::World& world) : world_(world) {
    for (auto* p : world.FindObjectsOfType<PuzzlePiece_BP>()) movers_.push_back(p);
    for (auto* r : world.FindObjectsOfType<Ring_Home>()) movers_.push_back(r);
    for (auto* m : world.FindObjectsOfType<MergeFeature_Home>()) movers_.push_back(m);
    for (IObject* o : movers_) homes_.push_back(o->Position());
    auto glasses = world.FindObjectsOfType<Eyewear_PetS>();
    auto kids = world.FindObjectsOfType<Character_2::CharacterBehaviour>();
    glasses_ = glasses.empty() ? nullptr : glasses.front();
    kid_ = kids.empty() ? nullptr : kids.front();
  }
  bool Complete() const { return movers_.size() >= 10 && glasses_ && kid_; }
  void Frame() {
    if (frame_ % 30 == 0) {
      const float dx = (frame_ / 30) % 2 == 0 ? 1.5f : 0;
      for (size_t i = 0; i < movers_.size(); ++i)
        if (IObject* o = movers_[i].Get()) o->MoveTo(homes_[i] + engine::Vec3{dx, 1, 0}, nullptr, false);
      if (Eyewear_PetS* g = glasses_.Get()) g->SetParent((frame_ / 30) % 2 == 0 ? kid_.Get() : nullptr);
    }
    ++frame_;
    world_.Step();
  }

 private:
  engine::World& world_;
  std::vector<engine::Ref<IObject>> movers_;
  std::vector<engine::Vec3> homes_;
  engine::Ref<Eyewear_PetS> glasses_;
  engine::Ref<Character_2::CharacterBehaviour> kid_;
  int frame_ = 0;
};

void BM_PuzzleRoomFrame(benchmark::State& state) {
  std::string error;
  auto busy = OpenRoom(error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  auto idle = OpenRoom(error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  BusyRoom room(*busy);
  if (!room.Complete()) return state.SkipWithError("the puzzle room is not as shipped");
  for (int i = 0; i < 120; ++i) room.Frame();
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] { room.Frame(); });
    timer.Floor([&] { idle->Step(); });
  }
  timer.Report();
  state.counters["target_us"] = kTargetUs;
}
BENCHMARK(BM_PuzzleRoomFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
