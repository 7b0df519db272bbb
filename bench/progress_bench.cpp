// The progress store with 10,000 recorded actions: recording one and refreshing the quest sliders,
// opening the store, and a coin change from call to stored (write-ahead log). Each floor does the
// same SQL work through SQLiteCpp alone, with statements prepared once.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include <SQLiteCpp/SQLiteCpp.h>

#include "FloorTimer.h"
#include "engine/core/World.h"
#include "engine/database/Database.h"
#include "engine/platform/DeviceProfile.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/ProgressDatabase.h"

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

}  // namespace
