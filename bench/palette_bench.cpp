// CPU cost of the character palette with 500 characters: opening it (the batches cut and the
// first batch's characters brought in), scrolling one batch, and saving and reading back the
// palette files with 500 characters standing in 20 rooms. Each comes with its floor (FloorTimer.h).
// Then a ride of the shipped hospital lift with five riders between the two Home floors beside the
// same ride with the lift empty.
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "PlainFloors.h"
#include "app/lib/ContentStart.h"
#include "app/lib/SceneLookup.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/storage/WorldAssetManager.h"
#include "game/palette/Batch.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteObject.h"
#include "game/palette/travel/IOLift.h"

namespace {

using Core::Systems::Palette::Batch;
using Core::Systems::Palette::BatchPaletteContent;
using Core::Systems::Palette::CharacterDatabase;
using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::ISystemTab;
using Core::Systems::Palette::PaletteTab;

constexpr int kCharacters = 500;

// A room of the shipped pack whose catalogue names the demo kid under 500 GUIDs, with a palette
// bound to it (camera 17.8 units wide: batches of 7).
struct PaletteRoom {
  std::unique_ptr<engine::World> world;
  AssetLoader* loader = nullptr;
  Core::Systems::InteractiveSystem* hub = nullptr;
  CharacterPalette* palette = nullptr;
  BatchPaletteContent* strip = nullptr;
  PaletteTab tab;

  PaletteRoom() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    loader = world->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"assetbundles/demo"};
    loader->Init();
    world->Step();
    auto& catalogue = loader->managers.front()->templateHandler.assetContainers;
    for (int i = 0; i < kCharacters; ++i) {
      const std::string guid = fmt::format("kid-{}", i);
      catalogue.push_back({guid, guid, "Templates/Kid"});
      tab.Add(guid);
    }
    engine::SceneObject* root = world->CreateObject("Room");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({200, 10});
    engine::SceneObject* cam = world->CreateObject("Camera", root);
    cam->transform().SetLocalPosition({0, 0, -50});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    hub->sceneId = "Room";
    hub->cameraSize = {17.8f, 10};
    engine::SceneObject* panel = world->CreateObject("CharacterPalette", cam);
    panel->AddComponent<engine::BoxCollider2D>()->SetSize({17.8f, 2.5f});
    palette = panel->AddComponent<CharacterPalette>();
    strip = panel->AddComponent<BatchPaletteContent>();
    palette->content = strip;
    strip->Init(palette);
    palette->database = std::make_unique<CharacterDatabase>(palette);
    palette->SetISystem(hub);
    palette->CurrentGameSystem = &hub->gameplay;
    hub->gameplay.SetCharacterPalette(ISystemTab::GetSystemTab(hub), palette);
    engine::ServiceSlot<CharacterPalette>::Set(palette);
  }
  ~PaletteRoom() { engine::ServiceSlot<CharacterPalette>::Clear(); }

  // Steps frames until the batch is the shown one with its characters in.
  bool StepUntilShown(int index) {
    for (int frame = 0; frame < 600; ++frame) {
      Batch* shown = strip->CurrentBatch();
      if (strip->batchIndex == index && shown && shown->IsLoaded) return true;
      world->Step();
    }
    return false;
  }
};

// Opening: the 500 GUIDs cut into batches of placeholders and the first batch's 7 kids made from
// their template, each brought in 0.1 s of game time apart (the frames between them included).
// Floor: the heap blocks of 500 placeholders (an object with a box collider) and of 7 kids' copies,
// allocated and filled by memcpy (PlainFloors.h), the least such an opening makes.
void BM_PaletteOpen500(benchmark::State& state) {
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    state.PauseTiming();
    auto room = std::make_unique<PaletteRoom>();
    state.ResumeTiming();
    timer.Work([&] {
      room->palette->SetCurrentTab(room->tab);
      if (!room->StepUntilShown(0)) state.SkipWithError("the first batch did not load");
    });
    state.PauseTiming();
    engine::SceneObject* placeholder = room->world->CreateObject("PalettePlaceHolder");
    placeholder->AddComponent<engine::BoxCollider2D>();
    bench::BlockCopies placeholders(*placeholder);
    bench::BlockCopies kids(room->loader->LoadAssetByGUID<Core::Systems::Palette::PaletteObject>("demo-kid")->Owner());
    state.ResumeTiming();
    timer.Floor([&] {
      for (int i = 0; i < kCharacters; ++i) placeholders.Copy();
      for (int i = 0; i < 7; ++i) kids.Copy();
    });
    state.PauseTiming();
    placeholders.Release();
    kids.Release();
    room.reset();
    state.ResumeTiming();
  }
  timer.Report();
}
BENCHMARK(BM_PaletteOpen500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Scrolling one batch: the shown batch's kids saved and taken away, the next batch's brought in.
// Floor: 7 kids' records turned to text, and the heap blocks of 7 kids' copies allocated, filled by
// memcpy and freed (PlainFloors.h): the least a batch's change writes and makes.
void BM_PaletteScrollOneBatch(benchmark::State& state) {
  PaletteRoom room;
  room.palette->SetCurrentTab(room.tab);
  room.StepUntilShown(0);
  auto* kid = room.loader->LoadAssetByGUID<Core::Systems::Palette::PaletteObject>("demo-kid");
  const nlohmann::json kidRecord = kid->ToJSON(nullptr);
  bench::BlockCopies kids(kid->Owner());
  const int last = static_cast<int>(room.strip->batches.size()) - 1;
  bool left = true;
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    const int from = room.strip->batchIndex;
    if ((left && from == last) || (!left && from == 0)) left = !left;
    const int to = from + (left ? 1 : -1);
    timer.Work([&] {
      room.strip->OnSwipe(left);
      if (!room.StepUntilShown(to)) state.SkipWithError("the next batch did not load");
    });
    timer.Floor([&] {
      for (int i = 0; i < 7; ++i) {
        benchmark::DoNotOptimize(kidRecord.dump());
        kids.Copy();
      }
      kids.Release();
    });
  }
  timer.Report();
}
BENCHMARK(BM_PaletteScrollOneBatch)->UseManualTime()->Unit(benchmark::kMillisecond);

// Saving and reading back the palette files: 500 kids' records and their places in 20 rooms
// written whole, then read and the room tabs rebuilt. Floor: the same two documents turned to
// text, each file replaced with plain stdio and a rename, read back and parsed (PlainFloors.h).
void BM_PaletteFilesRoundTrip(benchmark::State& state) {
  PaletteRoom room;
  auto* kid = room.loader->LoadAssetByGUID<Core::Systems::Palette::PaletteObject>("demo-kid");
  const nlohmann::json record = kid->ToJSON(nlohmann::ordered_json::object());
  CharacterDatabase& database = *room.palette->database;
  for (int i = 0; i < kCharacters; ++i) {
    const std::string guid = fmt::format("kid-{}", i);
    database.characterStatesData[guid] = record;
    ISystemTab::GetSystemTab(fmt::format("Room_{}", i % 20))->characters[guid] = {
        {"pos_x", "1.5"}, {"pos_y", "-3.25"}, {"pos_z", "-2"}, {"CharacterState", {{"name", "Stand"}}}};
  }
  nlohmann::json tabs = nlohmann::json::object();
  for (int r = 0; r < 20; ++r) tabs[fmt::format("Room_{}", r)]["characters"] = ISystemTab::GetSystemTab(fmt::format("Room_{}", r))->characters;
  const nlohmann::json looks = database.characterStatesData;
  const std::string looksFile = (room.world->Files().DataRoot() / "floor-looks.json").string();
  const std::string tabsFile = (room.world->Files().DataRoot() / "floor-tabs.json").string();
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] {
      database.SaveAll();
      database.characterStatesData =
          nlohmann::json::parse(StorageManager::ReadNow(CharacterDatabase::CHARACTER_DATA_FILE, "{}"));
      ISystemTab::Reset();
    });
    if (ISystemTab::GetSystemTab("Room_7")->characters.size() != kCharacters / 20) state.SkipWithError("tabs lost");
    timer.Floor([&] {
      bench::WriteReplacing(looksFile, looks.dump());
      bench::WriteReplacing(tabsFile, tabs.dump());
      benchmark::DoNotOptimize(nlohmann::json::parse(bench::ReadWhole(looksFile)));
      benchmark::DoNotOptimize(nlohmann::json::parse(bench::ReadWhole(tabsFile)));
    });
  }
  timer.Report();
}
BENCHMARK(BM_PaletteFilesRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

namespace fs = std::filesystem;

constexpr int kRiders = 5;
constexpr int kMaxFrames = 20000;
// The ride with five riders may cost at most this many empty rides.
constexpr double kRideTargetRatio = 1.2;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

std::string RiderGuid(int i) { return fmt::format("CharacterBehaviour/rider{}", i); }

// The shipped pack on a fresh data folder whose "Portal" tab holds five created kids (each its own
// character, the palette keys riders by GUID): opening the bedroom lets them out of its lift.
struct LiftRide {
  fs::path data;
  std::unique_ptr<engine::World> world;
  std::string floor = "Home_Floor1";

  explicit LiftRide(int riders) {
    data = fs::temp_directory_path() / fmt::format("tovik-lift-bench-{}-{}", riders, ::getpid());
    fs::remove_all(data);
    fs::create_directories(data / "Storage" / "CharacterBehaviour");
    // The first start's one-time erase of the store is marked as done, so that the riders stay.
    fs::create_directories(data / "Storage" / "Markers");
    std::ofstream(data / "Storage" / "Markers" / "isLocalizationIssueFixed") << "1";
    nlohmann::json portal = nlohmann::json::object();
    for (int i = 0; i < riders; ++i) {
      std::ofstream(data / "Storage" / RiderGuid(i)) << R"({"PrefabGuid": "demo-kid"})";
      portal["characters"][RiderGuid(i)] = {{"CharacterState", {{"name", "Stand"}}}};
    }
    std::ofstream(data / "Storage" / "SystemTabs.json") << nlohmann::json{{"Portal", portal}}.dump();
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.dataRoot = data;
    world = std::make_unique<engine::World>(options);
    runner::LoadContentBundles(*world);
    runner::LoadFirstScene(*world);
  }
  ~LiftRide() {
    world.reset();
    fs::remove_all(data);
  }

  // Steps until the scene is shown; the frames it took, or -1.
  int StepUntilShown(const std::string& scene) {
    for (int frames = 0; frames < kMaxFrames; ++frames) {
      if (runner::IsSceneShown(*world, scene)) return frames;
      world->Step();
    }
    return -1;
  }
  Core::Systems::TelePort::IOLift* Lift() {
    std::string error;
    engine::SceneObject* object = runner::FindOne(*world, "Lift", error);
    return object ? object->GetComponent<Core::Systems::TelePort::IOLift>() : nullptr;
  }
  // The riders standing in the lift with its doors open.
  int Standing() {
    auto* lift = Lift();
    if (!lift || !lift->IsOpen()) return -1;
    int standing = 0;
    for (auto* rider : lift->Owner().GetComponentsInChildren<Core::Systems::Palette::PaletteObject>(false))
      standing += rider->Parent() == lift && !world->Routines().IsRunning(rider->MoveRoutine());
    return standing;
  }
  // Steps until the riders stand in the lift (an empty lift arrives closed); the frames it took, or -1.
  int StepUntilStanding(int riders) {
    for (int frames = 0; frames < kMaxFrames; ++frames) {
      if (riders == 0 || Standing() == riders) return frames;
      world->Step();
    }
    return -1;
  }
  bool OpenBedroom() {
    if (StepUntilShown("HomeScreen01") < 0) return false;
    SceneConfig config = NewSceneConfig();
    (*config)["playMode"] = true;
    FW_JSONHelper::SetSceneIDName(*config, floor);
    FW_JSONHelper::SetWorldName(*config, IslandNames::Home);
    FW_JSONHelper::SetNextSceneType(*config, SceneType::GAME_SCENE);
    GameManager_2::LoadScene(floor, config);
    world->Step();
    return StepUntilShown(floor) >= 0;
  }
  // Opens the doors of an empty lift, which arrives with them closed.
  bool OpenDoors() {
    auto* lift = Lift();
    return lift && (lift->IsOpen() || lift->OnTap({}, 0));
  }
  // From the other floor's button to the riders standing in the lift of the next floor; the frames.
  int Ride(int riders) {
    const std::string next = floor == "Home_Floor1" ? "Home_Floor2" : "Home_Floor1";
    auto* lift = Lift();
    if (!lift || !lift->IsOpen()) return -1;
    lift->OnButtonTap(next);
    int frames = 1;
    world->Step();
    const int shown = StepUntilShown(next);
    if (shown < 0) return -1;
    const int standing = StepUntilStanding(riders);
    if (standing < 0) return -1;
    floor = next;
    return frames + shown + standing;
  }
  double IdleFrameSeconds() {
    constexpr int kFrames = 120;
    const double start = CpuSeconds();
    world->StepFrames(kFrames);
    return (CpuSeconds() - start) / kFrames;
  }
};

// The game keeps one world at a time (its services find it as the current one), so the rides with
// five riders run first and as many empty rides follow in a world of their own. The time of a ride is
// its CPU time less as many idle frames of the room as the ride took (the doors' second and the
// loader's pacing are frames); the empty rides are the floor.
void BM_LiftRideWithFiveRiders(benchmark::State& state) {
  double ride = 0, bare = 0;
  int64_t rides = 0;
  {
    LiftRide full(kRiders);
    if (!full.OpenBedroom()) return state.SkipWithError("the bedroom did not open");
    if (full.StepUntilStanding(kRiders) < 0)
      return state.SkipWithError(fmt::format("{} of {} riders came out of the lift", full.Standing(), kRiders).c_str());
    full.world->StepFrames(60);
    const double idle = full.IdleFrameSeconds();
    for (auto _ : state) {
      const double start = CpuSeconds();
      const int frames = full.Ride(kRiders);
      if (frames < 0)
        return state.SkipWithError(fmt::format("{} riders stand after the ride", full.Standing()).c_str());
      const double work = CpuSeconds() - start - idle * frames;
      state.SetIterationTime(work);
      ride += work;
      ++rides;
    }
  }
  LiftRide empty(0);
  if (!empty.OpenBedroom()) return state.SkipWithError("the bedroom did not open");
  empty.world->StepFrames(60);
  const double idle = empty.IdleFrameSeconds();
  for (int64_t i = 0; i < rides; ++i) {
    if (!empty.OpenDoors()) return state.SkipWithError("the empty lift did not open");
    const double start = CpuSeconds();
    const int frames = empty.Ride(0);
    if (frames < 0) return state.SkipWithError("the empty ride did not arrive");
    bare += CpuSeconds() - start - idle * frames;
  }
  state.counters["floor_ms"] = benchmark::Counter(bare * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["x_floor"] = bare > 0 ? ride / bare : 0;
  state.counters["target_x"] = kRideTargetRatio;
}
BENCHMARK(BM_LiftRideWithFiveRiders)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

}  // namespace
