// CPU cost of the character palette with 500 characters: opening it (the batches cut and the
// first batch's characters brought in), scrolling one batch, and saving and reading back the
// palette files with 500 characters standing in 20 rooms. Each comes with its floor (FloorTimer.h).
#include <benchmark/benchmark.h>

#include <fmt/format.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "FloorTimer.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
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
// Floor: 500 placeholder objects and 7 kids instantiated from the template, nothing else.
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
    auto* kid = room->loader->LoadAssetByGUID<Core::Systems::Palette::PaletteObject>("demo-kid");
    timer.Floor([&] {
      for (int i = 0; i < kCharacters; ++i) room->world->CreateObject("PalettePlaceHolder")->AddComponent<engine::BoxCollider2D>();
      for (int i = 0; i < 7; ++i) room->world->Instantiate(kid->Owner());
    });
    state.PauseTiming();
    room.reset();
    state.ResumeTiming();
  }
  timer.Report();
}
BENCHMARK(BM_PaletteOpen500)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// Scrolling one batch: the shown batch's kids saved and taken away, the next batch's brought in.
// Floor: 7 kids' records written, 7 kids destroyed and 7 made from the template.
void BM_PaletteScrollOneBatch(benchmark::State& state) {
  PaletteRoom room;
  room.palette->SetCurrentTab(room.tab);
  room.StepUntilShown(0);
  auto* kid = room.loader->LoadAssetByGUID<Core::Systems::Palette::PaletteObject>("demo-kid");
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
      std::vector<engine::SceneObject*> made;
      for (int i = 0; i < 7; ++i) made.push_back(room.world->Instantiate(kid->Owner()));
      for (engine::SceneObject* object : made) {
        benchmark::DoNotOptimize(object->GetComponent<Core::Systems::Palette::PaletteObject>()->ToJSON(nullptr).dump());
        room.world->Destroy(object);
      }
      room.world->Step();
    });
  }
  timer.Report();
}
BENCHMARK(BM_PaletteScrollOneBatch)->UseManualTime()->Unit(benchmark::kMillisecond);

// Saving and reading back the palette files: 500 kids' records and their places in 20 rooms
// written whole, then read and the room tabs rebuilt. Floor: the same two documents turned to
// text, written, read and parsed with the libraries alone.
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
      StorageManager::Write("floor-looks.json", looks.dump());
      StorageManager::Write("floor-tabs.json", tabs.dump());
      benchmark::DoNotOptimize(nlohmann::json::parse(StorageManager::ReadNow("floor-looks.json", "{}")));
      benchmark::DoNotOptimize(nlohmann::json::parse(StorageManager::ReadNow("floor-tabs.json", "{}")));
    });
  }
  timer.Report();
}
BENCHMARK(BM_PaletteFilesRoundTrip)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
