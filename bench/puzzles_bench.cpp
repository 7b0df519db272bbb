// CPU cost of a puzzle room: one frame of the School world's puzzle room scene with every puzzle
// busy (the four photo-puzzle pieces, the four rings and the two merge stars always on the move,
// each sent to and fro every half second), beside the floor the puzzle work stands on: one frame of
// the same room idle, every puzzle at rest (what the room costs with no puzzle moving). Target:
// under 500 us a frame.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "FloorTimer.h"
#include "app/lib/ContentStart.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileSystem.h"
#include "game/bases/common/PhotoPuzzle.h"
#include "game/objects/puzzles/MergeFeature_Home.h"
#include "game/objects/puzzles/Stacking_Home.h"

namespace {

using namespace Core::Entities;

constexpr double kTargetUs = 500;

// The shipped game opened on the puzzle room, on a fresh data folder of its own (the name).
std::unique_ptr<engine::World> OpenRoom(const std::filesystem::path& data, std::string& error) {
  std::filesystem::remove_all(data);
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  options.dataRoot = data;
  options.seed = 1;
  auto world = std::make_unique<engine::World>(options);
  world->LocalClock().FollowFrames();  // as the runner plays: the clock moves with the frames
  runner::LoadContentBundles(*world);
  runner::LoadFirstScene(*world);
  // The start's persistent objects (the asset resolver with its bundles among them) are up after a
  // few frames; the room is then loaded on its own, as the scene loader loads it.
  world->StepFrames(120);
  auto load = world->LoadSceneAsync("School_PuzzleRoom", engine::LoadMode::Single);
  for (int i = 0; i < 600 && !load->IsDone(); ++i) world->Step();
  world->StepFrames(240);
  if (world->FindObjectsOfType<PuzzlePiece_BP>().empty()) error = "the puzzle room did not load";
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
  }
  bool Complete() const { return movers_.size() >= 10; }
  void Frame() {
    if (frame_ % 30 == 0) {
      const float dx = (frame_ / 30) % 2 == 0 ? 1.5f : 0;
      for (size_t i = 0; i < movers_.size(); ++i)
        if (IObject* o = movers_[i].Get()) o->MoveTo(homes_[i] + engine::Vec3{dx, 1, 0}, nullptr, false);
    }
    ++frame_;
    world_.Step();
  }

 private:
  engine::World& world_;
  std::vector<engine::Ref<IObject>> movers_;
  std::vector<engine::Vec3> homes_;
  int frame_ = 0;
};

void BM_PuzzleRoomFrame(benchmark::State& state) {
  std::string error;
  const auto temp = std::filesystem::temp_directory_path();
  auto busy = OpenRoom(temp / "tovik-puzzles-bench-busy", error);
  if (!error.empty()) return state.SkipWithError(error.c_str());
  auto idle = OpenRoom(temp / "tovik-puzzles-bench-idle", error);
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
  busy.reset();
  idle.reset();
  std::filesystem::remove_all(temp / "tovik-puzzles-bench-busy");
  std::filesystem::remove_all(temp / "tovik-puzzles-bench-idle");
}
BENCHMARK(BM_PuzzleRoomFrame)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
