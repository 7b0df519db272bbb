// Asset lookups by GUID and name among 10,000 catalogue records spread over 4 catalogues.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/core/World.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/SoundTrigger.h"

namespace fs = std::filesystem;

namespace {

// Has to divide evenly by kCatalogues: 10000 / 4 gives 2500 records per catalogue. A remainder
// would never be written, and the lookups of record kRecords - 1 would then ask for a GUID that no
// catalogue holds.
constexpr int kRecords = 10000;
constexpr int kCatalogues = 4;
// The first 50 records of each catalogue are templates and the other 2450 are texts listed as
// sounds.
constexpr int kTemplatesPerCatalogue = 50;

// Adding i to a twelve-digit base keeps the last group at twelve digits without padding: record
// 9999 ends in 100000009999.
std::string Guid(int i) { return "00000000-0000-4000-8000-" + std::to_string(100000000000 + i); }

// A content folder with kCatalogues bundles, each a catalogue over its own texts and templates.
class BenchContent {
 public:
  BenchContent() {
    // The process id keeps two runs at the same time from writing to, or deleting, each other's
    // folder.
    root_ = fs::temp_directory_path() / ("tovik-storage-bench-" + std::to_string(::getpid()));
    fs::create_directories(root_ / "bundles");
    std::ofstream(root_ / "build.json") << R"({"scenes": []})";
    const int perCatalogue = kRecords / kCatalogues;
    for (int c = 0; c < kCatalogues; ++c) {
      nlohmann::json templates = nlohmann::json::array(), sounds = nlohmann::json::array();
      nlohmann::json assets = nlohmann::json::array();
      for (int k = 0; k < perCatalogue; ++k) {
        // Numbering runs on across catalogues, so names and GUIDs are unique: c = 3, k = 49 gives
        // 7549.
        const int i = c * perCatalogue + k;
        const std::string name = "Asset" + std::to_string(i);
        const bool isTemplate = k < kTemplatesPerCatalogue;
        // The same path goes into the catalogue record and the asset entry below, which ties the
        // two together.
        const std::string path = (isTemplate ? "Templates/" : "Sounds/") + name;
        (isTemplate ? templates : sounds).push_back({{"name", name}, {"guid", Guid(i)}, {"path", path}});
        if (isTemplate)
          assets.push_back({{"path", path}, {"kind", "template"},
                            {"object", {{"name", name}, {"components", {{{"type", "SoundTrigger"}}}}}}});
        else
          assets.push_back({{"path", path}, {"kind", "text"}, {"text", name}});
      }
      const std::string bundle = "bench_" + std::to_string(c);
      auto group = [](const char* type, nlohmann::json records) {
        return nlohmann::json{{"type", type}, {"assetContainers", std::move(records)}};
      };
      // The catalogue is itself an asset of the bundle, stored under the bundle's own name beside
      // the assets it lists.
      assets.push_back({{"path", bundle},
                        {"kind", "data"},
                        {"class", "WorldAssetManager"},
                        {"fields",
                         {{"templateHandler", group("templates", templates)},
                          {"sceneHandler", group("scenes", nlohmann::json::array())},
                          {"spriteHandler", group("sprites", nlohmann::json::array())},
                          {"soundHandler", group("sounds", sounds)}}}});
      // The temporary stream closes at the end of this statement, so the file is complete before a
      // world is built on the folder.
      std::ofstream(root_ / "bundles" / (bundle + ".json")) << nlohmann::json{{"assets", assets}}.dump();
      bundles_.push_back("bundles/" + bundle);
    }
  }
  ~BenchContent() {
    // The error_code overload reports failure without throwing, as a destructor must not let an
    // exception out.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  const fs::path& Root() const { return root_; }
  const std::vector<std::string>& Bundles() const { return bundles_; }

 private:
  fs::path root_;
  std::vector<std::string> bundles_;
};

// A world whose resolver has loaded every catalogue, with every asset asked once already.
struct Fixture {
  // Declared before the world so that it is built first and destroyed last: the folder exists for
  // as long as the world does.
  BenchContent content;
  std::unique_ptr<engine::World> world;
  AssetLoader* loader = nullptr;
  std::vector<std::string> guids, names;

  Fixture() {
    engine::WorldOptions options;
    options.contentRoot = content.Root();
    world = std::make_unique<engine::World>(options);
    loader = world->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = content.Bundles();
    loader->Init();
    world->Step();
    // A spread of records: every catalogue, templates and texts, the last record of all included.
    for (int i = kRecords - 1; i >= 0; i -= 97) {
      // Both lists share an index: entry n is record 9999 - 97n, which makes 104 entries ending at
      // record 8.
      guids.push_back(Guid(i));
      names.push_back("Asset" + std::to_string(i));
    }
    for (const auto& g : guids) benchmark::DoNotOptimize(loader->LoadAssetByGUID<engine::Object>(g));
  }
};

Fixture& Shared() {
  // Built on the first call, which each benchmark makes before its timed loop, then reused by the
  // others, so the set-up is not measured. It is destroyed at normal program exit, which removes
  // the folder.
  static Fixture fixture;
  return fixture;
}

void BM_GetPathByGuid(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.loader->GetPath(f.guids[i], "guid"));
    // Wraps around the list, so any number of iterations stays in range.
    i = (i + 1) % f.guids.size();
  }
}
BENCHMARK(BM_GetPathByGuid);

void BM_LoadAssetByGUID_Text(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.loader->LoadAssetByGUID<engine::TextAsset>(f.guids[i]));
    i = (i + 1) % f.guids.size();
  }
}
BENCHMARK(BM_LoadAssetByGUID_Text);

// The last record of the last catalogue: every catalogue is probed first.
void BM_LoadAssetByGUID_LastRecord(benchmark::State& state) {
  Fixture& f = Shared();
  // Formatted once outside the loop to keep string building out of the timing. This is also entry
  // 0 of the fixture's list, so it has been loaded before.
  const std::string guid = Guid(kRecords - 1);
  for (auto _ : state) benchmark::DoNotOptimize(f.loader->LoadAssetByGUID<engine::TextAsset>(guid));
}
BENCHMARK(BM_LoadAssetByGUID_LastRecord);

// A template asked for by its component type.
void BM_LoadAssetByGUID_Component(benchmark::State& state) {
  Fixture& f = Shared();
  // The last template of the last catalogue: 3 * 2500 + 50 - 1 = 7549.
  const std::string guid = Guid((kCatalogues - 1) * (kRecords / kCatalogues) + kTemplatesPerCatalogue - 1);
  // Record 7549 is not among those the fixture asks for, so this check also makes its first lookup
  // outside the timing. After SkipWithError the loop below runs no iterations.
  if (!f.loader->LoadAssetByGUID<SoundTrigger>(guid)) state.SkipWithError("template not found");
  for (auto _ : state) benchmark::DoNotOptimize(f.loader->LoadAssetByGUID<SoundTrigger>(guid));
}
BENCHMARK(BM_LoadAssetByGUID_Component);

// A GUID nobody knows (no custom asset manager: no file is read).
void BM_LoadAssetByGUID_Unknown(benchmark::State& state) {
  Fixture& f = Shared();
  for (auto _ : state) benchmark::DoNotOptimize(f.loader->LoadAssetByGUID<engine::TextAsset>("no-such-guid"));
}
BENCHMARK(BM_LoadAssetByGUID_Unknown);

void BM_LoadAssetByName(benchmark::State& state) {
  Fixture& f = Shared();
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f.loader->LoadAssetByName<engine::TextAsset>(f.names[i]));
    i = (i + 1) % f.names.size();
  }
}
BENCHMARK(BM_LoadAssetByName);

}  // namespace
