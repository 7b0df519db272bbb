// The scene pipeline on the shipped content: a scene change of a 500-object room (save, unload, load,
// rebuild), start-up to the home screen, and the demo session's peak memory.
//
// The loader and the hub pace their work over frames on purpose (the loading screen's animations,
// a frame between rebuilt objects). Those frames cost what an idle frame of the scene costs; the
// "work_ms" counter is the CPU time of the change less that many idle frames, "frames" is how many
// frames the change took.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/ContentStart.h"
#include "app/lib/DemoSession.h"
#include "app/lib/EngineDevice.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/World.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"

namespace fs = std::filesystem;

namespace {

constexpr int kObjects = 500;
constexpr int kMaxFrames = 20000;
// The start-up's CPU time from the splash to the home screen's first interactive frame, waits of the
// stand-ins (consent, intro video) excluded, and the demo session's peak resident memory.
constexpr double kStartUpTargetMs = 50;
constexpr double kPeakMemoryTargetMB = 100;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

fs::path FreshDataFolder(const char* name) {
  fs::path dir = fs::temp_directory_path() / (std::string(name) + "-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "Storage");
  return dir;
}

std::unique_ptr<engine::World> StartWorld(const fs::path& data) {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  options.dataRoot = data;
  auto world = std::make_unique<engine::World>(options);
  runner::LoadContentBundles(*world);
  runner::LoadFirstScene(*world);
  return world;
}

// Steps until the scene is shown; the number of frames it took, or -1.
int StepUntilLoaded(engine::World& world, const std::string& scene) {
  for (int frames = 0; frames < kMaxFrames; ++frames) {
    if (runner::IsSceneShown(world, scene)) return frames;
    world.Step();
  }
  return -1;
}

double IdleFrameSeconds(engine::World& world) {
  constexpr int kFrames = 120;
  double start = CpuSeconds();
  world.StepFrames(kFrames);
  return (CpuSeconds() - start) / kFrames;
}

// A room save file holding kObjects props spread evenly over the floor, the room full of toys.
void WriteBigRoom(const fs::path& data) {
  static const char* kProps[] = {"Ball", "Radio", "Teddy"};
  nlohmann::json items = nlohmann::json::array();
  for (int i = 0; i < kObjects; ++i) {
    std::string name = kProps[i % 3];
    std::string guid = "demo-" + std::string(i % 3 == 0 ? "ball" : i % 3 == 1 ? "radio" : "teddy");
    // 25 across the room's width, 20 rows up the floor.
    float x = -11.5f + 0.96f * (i % 25), y = -4.5f + 0.16f * (i / 25);
    items.push_back({{"name", name}, {"guid", guid}, {"path", "Templates/" + name}, {"pos_x", std::to_string(x)},
                     {"pos_y", std::to_string(y)}, {"pos_z", std::to_string(y - 2)}, {"rot", {0, 0, 0, 1}}});
  }
  std::ofstream(data / "Storage" / "Home_Floor1.json") << nlohmann::json{{"items", items}, {"cameraPosition", 0}}.dump();
}

SceneConfig RoomConfig() {
  SceneConfig config = NewSceneConfig();
  (*config)["playMode"] = true;
  FW_JSONHelper::SetSceneIDName(*config, "Home_Floor1");
  FW_JSONHelper::SetWorldName(*config, IslandNames::Home);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
  return config;
}

void BM_SceneChangeOf500ObjectRoom(benchmark::State& state) {
  fs::path data = FreshDataFolder("tovik-scene-change-bench");
  auto world = StartWorld(data);
  if (StepUntilLoaded(*world, "HomeScreen01") < 0) return state.SkipWithError("the home screen did not open");
  WriteBigRoom(data);
  GameManager_2::LoadScene("Home_Floor1", RoomConfig());
  world->Step();
  if (StepUntilLoaded(*world, "Home_Floor1") < 0) return state.SkipWithError("the room did not open");
  world->StepFrames(60);
  const double idle = IdleFrameSeconds(*world);
  double work = 0;
  int frames = 0;
  for (auto _ : state) {
    double start = CpuSeconds();
    GameManager_2::LoadScene("Home_Floor1", RoomConfig());
    world->Step();
    int took = StepUntilLoaded(*world, "Home_Floor1");
    if (took < 0) return state.SkipWithError("the room did not open again");
    double cpu = CpuSeconds() - start;
    frames = took + 1;
    work += cpu - idle * frames;
  }
  state.counters["frames"] = frames;
  state.counters["idle_frame_us"] = idle * 1e6;
  state.counters["work_ms"] = benchmark::Counter(work * 1e3, benchmark::Counter::kAvgIterations);
  world.reset();
  fs::remove_all(data);
}

void BM_StartUpToHomeScreen(benchmark::State& state) {
  fs::path data = FreshDataFolder("tovik-start-bench");
  double work = 0;
  int frames = 0;
  for (auto _ : state) {
    double start = CpuSeconds();
    auto world = StartWorld(data);
    int took = StepUntilLoaded(*world, "HomeScreen01");
    if (took < 0) return state.SkipWithError("the home screen did not open");
    double cpu = CpuSeconds() - start;
    state.PauseTiming();
    const double idle = IdleFrameSeconds(*world);
    world.reset();
    state.ResumeTiming();
    frames = took;
    work += cpu - idle * frames;
  }
  state.counters["frames"] = frames;
  state.counters["work_ms"] = benchmark::Counter(work * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["target_ms"] = kStartUpTargetMs;
  if (work * 1e3 / static_cast<double>(state.iterations()) >= kStartUpTargetMs)
    state.SkipWithError("start-up takes longer than its target");
  fs::remove_all(data);
}

// Peak resident memory of the process after the whole demo session, in MB.
double PeakResidentMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void BM_DemoSessionPeakMemory(benchmark::State& state) {
  fs::path data = FreshDataFolder("tovik-demo-bench");
  for (auto _ : state) {
    auto world = StartWorld(data);
    runner::EngineDevice device(*world);
    runner::DemoSession demo(*world, device, nullptr);
    if (!demo.Run()) return state.SkipWithError(demo.Failure().c_str());
  }
  const double peak = PeakResidentMB();
  state.counters["peak_MB"] = peak;
  state.counters["target_MB"] = kPeakMemoryTargetMB;
  if (peak >= kPeakMemoryTargetMB) state.SkipWithError("the demo session's peak memory is above its target");
  fs::remove_all(data);
}

// The demo session first, so that its peak is not that of the bigger room measured after it.
BENCHMARK(BM_DemoSessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SceneChangeOf500ObjectRoom)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpToHomeScreen)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
