// The plugin's lookups: a text by key in a 5,000-row localization table (device language French,
// English behind it), beside a map lookup alone; the cross-promotion list of 200 thumbnails parsed,
// beside pugixml's parse and path query alone.
#include <benchmark/benchmark.h>

#include <map>
#include <string>

#include <fmt/format.h>
#include <pugixml.hpp>

#include "FloorTimer.h"
#include "engine/content/Asset.h"
#include "engine/core/World.h"
#include "game/services/plugin/LocalizationManager.h"
#include "game/services/plugin/MoreAppsThumb.h"

namespace {

constexpr int kRows = 5000;
constexpr int kThumbs = 200;

std::string Key(int i) { return fmt::format("key_{}", i); }

// Keys are asked for in row order and wrap after key_4999, so over whole passes a third of the
// lookups take the English fallback. Every key exists in the table and in the map.
void BM_GetText(benchmark::State& state) {
  engine::World world;
  engine::TextAsset table;
  table.text = "Key~English~French\n1~Text\n";
  std::map<std::string, std::string> floorMap;
  // Row 3 becomes "key_3~English 3~" with its last field empty, while row 4 becomes "key_4~English
  // 4~Français 4". The fields must keep the order of the header line.
  for (int i = 0; i < kRows; ++i) {
    // Every third row has no French text, so those lookups fall through to English.
    table.text += fmt::format("{}~English {}~{}\n", Key(i), i, i % 3 == 0 ? "" : fmt::format("Français {}", i));
    // The map holds the English text even where a French one exists, since only the cost of
    // finding a key matters here.
    floorMap.emplace(Key(i), fmt::format("English {}", i));
  }
  QuilletPlugin::Localization::CSV::LocalizationManager manager(&table, "French");
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  int i = 0;
  const std::string def = "default";
  for (auto _ : state) {
    // The key is built outside both timed lambdas, so its formatting counts towards neither side.
    const std::string key = Key(i++ % kRows);
    timer.Work([&] { benchmark::DoNotOptimize(manager.GetText(key, def)); });
    timer.Floor([&] {
      auto it = floorMap.find(key);
      // Both branches are lvalues, so the floor yields a reference and copies no string.
      benchmark::DoNotOptimize(it == floorMap.end() ? def : it->second);
    });
  }
  timer.Report();
}
BENCHMARK(BM_GetText)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_ParseThumbs(benchmark::State& state) {
  engine::World world;
  std::string xml = "<?xml version=\"1.0\"?><LOAD><Icon>";
  for (int i = 0; i < kThumbs; ++i)
    xml += fmt::format("<Bottom Imagelink=\"http://storage.quillet.example/thumbs/app{0}.png\" "
                       "ImageClicklink=\"https://play.google.com/store/apps/details?id=com.quillet.app{0}\"/>",
                       i);
  xml += "</Icon></LOAD>";
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  for (auto _ : state) {
    timer.Work([&] {
      // The entries die inside the lambda, so freeing them is part of the measured work, as
      // freeing the document is in the floor.
      auto entries = QuilletPlugin::Modules::MoreApps::Thumbs::MoreAppsThumb::ParseThumbs(xml, world.GetLog());
      benchmark::DoNotOptimize(entries.data());
    });
    timer.Floor([&] {
      pugi::xml_document doc;
      // load_buffer parses a private copy, which leaves xml intact for the next iteration.
      doc.load_buffer(xml.data(), xml.size());
      size_t n = 0;
      for (const pugi::xpath_node& node : doc.select_nodes("/LOAD/Icon/Bottom"))
        n += std::string(node.node().attribute("Imagelink").value()).size();
      benchmark::DoNotOptimize(n);
    });
  }
  timer.Report();
}
BENCHMARK(BM_ParseThumbs)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
