// The progress store with 10,000 recorded actions: recording one and refreshing the quest sliders,
// opening the store, and a coin change from call to stored (write-ahead log). Each floor does the
// same SQL work through SQLiteCpp alone, with statements prepared once. Then the start of the
// shipped game, from the splash to the home screen's first interactive frame, in CPU time beside
// reading and parsing the two scene files; and the demo session's peak memory beside the process's
// memory before it.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <SQLiteCpp/SQLiteCpp.h>
#include <nlohmann/json.hpp>
#include <sys/resource.h>

#include <ctime>

#include "FloorTimer.h"
#include "app/lib/ContentStart.h"
#include "app/lib/DemoSession.h"
#include "app/lib/EngineDevice.h"
#include "engine/services/OutsideServices.h"
#include "engine/core/World.h"
#include "engine/database/Database.h"
#include "engine/platform/DeviceProfile.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/ProgressDatabase.h"
#include "game/progression/SplashScreen.h"

namespace fs = std::filesystem;

namespace {

constexpr int kActions = 10000;

std::string ShippedSource() {
  std::ifstream in(fs::path(TOVIK_CONTENT) / "progress" / "GameDatabase.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A world whose store holds kActions action rows of four kinds.
struct Store {
  Store() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    world = std::make_unique<engine::World>(options);
    keeper = world->CreateObject("Progress")->AddComponent<CatDataManager>();
    keeper->Open(ShippedSource());
    std::vector<_Brindlewood::Database::ActionsPerformedTable> rows;
    const char* names[] = {"earn_coins", "spend_coins", "feed", "play_mini_game"};
    for (int i = 0; i < kActions; ++i)
      rows.emplace_back(names[i % 4], 1 + i % 7, "03/07/2024 09:05:01",
                        i % 4 == 3 ? std::optional<std::string>("any") : std::nullopt);
    keeper->InsertActionPerformed(rows);
    world->GetLog().SetCapacity(1000);
  }
  fs::path File() const { return keeper->Database()->File(); }
  std::unique_ptr<engine::World> world;
  CatDataManager* keeper = nullptr;
};

void BM_RecordActionAndQuestSliders(benchmark::State& state) {
  Store store;
  SQLite::Database floorDb(store.File().string(), SQLite::OPEN_READWRITE, 100);
  floorDb.exec("PRAGMA synchronous=NORMAL");
  SQLite::Statement insert(floorDb,
                           "INSERT INTO ActionsPerformedTable (dt_time, performed_on, action_name, repetition) "
                           "VALUES (?, NULL, ?, 1)");
  SQLite::Statement sum(floorDb,
                        "SELECT total(repetition) FROM ActionsPerformedTable WHERE action_name = ? AND "
                        "(performed_on = '' OR performed_on IS NULL)");
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] {
      store.keeper->InsertActionPerformed({{"feed", 1}});
      for (const auto& quest : store.keeper->QuestData().CurrentQuestToDo)
        benchmark::DoNotOptimize(store.keeper->QuestProgress(quest));
    });
    timer.Floor([&] {
      SQLite::Transaction t(floorDb);
      insert.reset();
      insert.bind(1, "03/07/2024 09:05:01");
      insert.bind(2, "feed");
      insert.exec();
      t.commit();
      for (const char* name : {"earn_coins", "feed", "spend_coins"}) {
        sum.reset();
        sum.bind(1, name);
        sum.executeStep();
        benchmark::DoNotOptimize(sum.getColumn(0).getDouble());
      }
    });
  }
  timer.Report();
}
BENCHMARK(BM_RecordActionAndQuestSliders)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_OpenStoreWith10kActions(benchmark::State& state) {
  Store store;
  const fs::path folder = store.File().parent_path();
  const std::string version = store.world->Device().appVersion;
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] {
      bool stored = false;
      auto db = ProgressDatabase::Open({folder, version, version, ""}, store.world->GetLog(), stored);
      benchmark::DoNotOptimize(db->QueryInt("SELECT count(*) FROM \"QuestTable\""));
    });
    timer.Floor([&] {
      SQLite::Database db(store.File().string(), SQLite::OPEN_READWRITE, 100);
      benchmark::DoNotOptimize(db.execAndGet("SELECT count(*) FROM QuestTable").getInt());
    });
  }
  timer.Report();
}
BENCHMARK(BM_OpenStoreWith10kActions)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_CoinChangeToStored(benchmark::State& state) {
  Store store;
  SQLite::Database floorDb(store.File().string(), SQLite::OPEN_READWRITE, 100);
  floorDb.exec("PRAGMA synchronous=NORMAL");
  SQLite::Statement read(floorDb, "SELECT name, coins FROM UserTable ORDER BY rowid LIMIT 1");
  SQLite::Statement write(floorDb, "UPDATE UserTable SET coins = ? WHERE name = ?");
  SQLite::Statement record(floorDb,
                           "INSERT INTO ActionsPerformedTable (dt_time, action_name, repetition) VALUES (?, ?, ?)");
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  for (auto _ : state) {
    timer.Work([&] { benchmark::DoNotOptimize(store.keeper->UpdateCoins(1)); });
    timer.Floor([&] {
      floorDb.exec("BEGIN IMMEDIATE");
      read.reset();
      read.executeStep();
      const std::string name = read.getColumn(0).getString();
      const int coins = read.getColumn(1).getInt();
      read.reset();
      write.reset();
      write.bind(1, coins + 1);
      write.bind(2, name);
      write.exec();
      record.reset();
      record.bind(1, "03/07/2024 09:05:01");
      record.bind(2, "earn_coins");
      record.bind(3, 1);
      record.exec();
      floorDb.exec("COMMIT");
    });
  }
  timer.Report();
}
BENCHMARK(BM_CoinChangeToStored)->UseManualTime()->Unit(benchmark::kMicrosecond);


// ---- Start-up and memory ------------------------------------------------------------------------

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

std::unique_ptr<engine::World> ShippedWorld(const fs::path& data) {
  engine::WorldOptions options;
  options.contentRoot = TOVIK_CONTENT;
  options.dataRoot = data;
  auto world = std::make_unique<engine::World>(options);
  world->GetLog().SetCapacity(1000);
  runner::LoadContentBundles(*world);
  // On line with consent not required: the shortest road through the ad layer's start.
  world->System<engine::OutsideServices>().Configure(
      {{"network", {{"online", true}}}, {"consent", {{"status", "notRequired"}}}});
  return world;
}

// The CPU time of every frame from the first scene's load until the splash has gone and the home
// screen is active. The world runs on fixed steps, so the ad layer's and the video's game-time waits
// cost only their idle frames.
void BM_StartUpSplashToHome(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "tovik-bench-start";
  int frames = 0;
  double work = 0, floor = 0;
  for (auto _ : state) {
    fs::remove_all(data);
    auto world = ShippedWorld(data);
    const double start = CpuSeconds();
    runner::LoadFirstScene(*world);
    int i = 0;
    for (; i < 3000 && !(world->ActiveSceneName() == "HomeScreen01" && !world->FindByName("Splash")); ++i)
      world->Step();
    world->Step();  // the home screen's first interactive frame
    const double cpu = CpuSeconds() - start;
    frames = i + 1;
    if (world->ActiveSceneName() != "HomeScreen01") state.SkipWithError("the home screen did not open");
    state.SetIterationTime(cpu);
    work += cpu;
    const double floorStart = CpuSeconds();
    for (const char* scene : {"scenes/Boot.json", "scenes/HomeScreen01.json"}) {
      std::ifstream in(fs::path(TOVIK_CONTENT) / scene);
      benchmark::DoNotOptimize(nlohmann::json::parse(in));
    }
    floor += CpuSeconds() - floorStart;
  }
  // Summed over the iterations, so the counter's average is the floor of one start.
  state.counters["floor_ms"] = benchmark::Counter(floor * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["x_floor"] = floor > 0 ? work / floor : 0;
  state.counters["frames"] = frames;
  fs::remove_all(data);
}
BENCHMARK(BM_StartUpSplashToHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// The process's peak resident memory after the whole demo session (start, home, rooms, back).
void BM_DemoSessionPeakMemory(benchmark::State& state) {
  const fs::path data = fs::temp_directory_path() / "tovik-bench-demo";
  const double before = PeakMegabytes();
  for (auto _ : state) {
    fs::remove_all(data);
    auto world = ShippedWorld(data);
    runner::LoadFirstScene(*world);
    runner::EngineDevice device(*world);
    runner::DemoSession demo(*world, device, nullptr);
    if (!demo.Run()) state.SkipWithError(demo.Failure().c_str());
  }
  state.counters["peak_MB"] = PeakMegabytes();
  state.counters["floor_MB"] = before;
  fs::remove_all(data);
}
BENCHMARK(BM_DemoSessionPeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
