// CPU cost of the human creator: building every category page of the shipped human catalogue with
// its option buttons, applying one option to a character, and saving a custom character (its file,
// its clothes' file and its record). Each comes with its floor (FloorTimer.h, PlainFloors.h): the
// heap blocks of as many button copies as there are buttons, allocated and filled by memcpy; the
// three sprites found by GUID in a hash map and stored; the files the save writes written again
// with plain stdio. The saves also report the work's own CPU time ("work_cpu_ms"): wall time there
// is mostly the file system's.
#include <benchmark/benchmark.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>


#include "FloorTimer.h"
#include "PlainFloors.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/CustomAssetManager.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/creators/CharacterAssetManager.h"
#include "game/palette/creators/CharacterCreatorBase.h"

namespace {

using Character::Creator::CharacterCreatorBase;
using Common::Scripts::CharacterCreator::CharacterAssetManager;
using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterDatabase;

// CPU time of this thread, in seconds.
double ThreadCpuSeconds() {
  // This clock stands still while the thread is blocked, for instance waiting on the disk, which
  // is what separates it from wall time. Seconds and nanoseconds are joined into one number: 2 s
  // and 500,000,000 ns give 2.5.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// A world on the shipped pack with the demo and creator bundles, a hub and the human catalogue.
struct CreatorRoom {
  // Declared first so that it is destroyed last, after the database. The raw pointers below point
  // to objects made or loaded in this world and must not outlive it.
  std::unique_ptr<engine::World> world;
  AssetLoader* loader = nullptr;
  Core::Systems::InteractiveSystem* hub = nullptr;
  CharacterAssetManager* catalogue = nullptr;
  engine::SceneObject* panel = nullptr;
  CharacterDatabase database{nullptr};

  CreatorRoom() {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world = std::make_unique<engine::World>(options);
    engine::SceneObject* services = world->CreateObject("SceneBuilder");
    loader = services->AddComponent<AssetLoader>();
    // The bundle list has to be set before Init, and the assets below are loaded only after the
    // step that follows.
    loader->requiredAssetBundles = {"assetbundles/demo", "assetbundles/creators"};
    loader->Init();
    services->AddComponent<CustomAssetManager>();
    world->Step();
    // These two are static and shared by all creators, so each new room points them at assets
    // loaded through its own loader before any page is built.
    CharacterCreatorBase::emptySign.Reset(loader->LoadAssetByGUID<engine::SceneObject>("creators-empty-sign"));
    CharacterCreatorBase::transparentSprite.Reset(loader->LoadAssetFromPath<engine::Sprite>("Creators/Sprites/Transparent"));
    engine::SceneObject* root = world->CreateObject("Room");
    root->AddComponent<engine::BoxCollider2D>()->SetSize({24, 10});
    hub = root->AddComponent<Core::Systems::InteractiveSystem>();
    hub->sceneId = "TwoLeggedCC";
    // May come back null. The room is still completed in that case, and each benchmark checks the
    // catalogue before using it.
    catalogue = loader->LoadAssetFromPath<CharacterAssetManager>("Creators/HumanCatalogue");
    if (catalogue) catalogue->Init();
    panel = world->CreateObject("Panel");
    world->Step();
  }

  // The name ends the character's storage path, so different names give different records. One
  // frame is stepped before the character is handed out; the result may be null, and callers check
  // for it.
  CharacterBehaviour* Character(const std::string& name) {
    CharacterBehaviour* made = database.GetEmptyCustomCharacter("CharacterBehaviour/InSceneCreator/TwoLegged/" + name,
                                                                &hub->Owner(), Core::Systems::Palette::CreatorType::HUMAN,
                                                                nullptr);
    world->Step();
    return made;
  }
};

void BM_BuildEveryHumanPage(benchmark::State& state) {
  CreatorRoom room;
  if (!room.catalogue) {
    state.SkipWithError("no human catalogue");
    return;
  }
  const std::vector<std::string> keys = room.catalogue->CategoryKeys();
  const engine::SceneObject* templ = room.catalogue->shirtTemplate.Get();
  // The pages built once outside the timing, to count their buttons for the floor.
  size_t floorButtons = 0;
  for (const std::string& key : keys) {
    room.catalogue->InitiateWearableList(key);
    room.catalogue->InstantiateCategoryObjects(key, room.panel);
    floorButtons += room.catalogue->wearableLists.at(key).wearables->size();
  }
  while (room.panel->ChildCount() > 0) room.world->DestroyNow(room.panel->Child(0));
  bench::BlockCopies button(*templ);
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  size_t buttons = floorButtons;
  for (auto _ : state) {
    timer.Work([&] {
      buttons = 0;
      for (const std::string& key : keys) {
        room.catalogue->InitiateWearableList(key);
        room.catalogue->InstantiateCategoryObjects(key, room.panel);
        buttons += room.catalogue->wearableLists.at(key).wearables->size();
      }
    });
    state.PauseTiming();
    while (room.panel->ChildCount() > 0) room.world->DestroyNow(room.panel->Child(0));
    state.ResumeTiming();
    timer.Floor([&] {
      for (size_t i = 0; i < floorButtons; ++i) button.Copy();
    });
    state.PauseTiming();
    button.Release();
    state.ResumeTiming();
  }
  state.counters["buttons"] = static_cast<double>(buttons);
  timer.Report();
}
BENCHMARK(BM_BuildEveryHumanPage)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ApplyOneOption(benchmark::State& state) {
  CreatorRoom room;
  CharacterBehaviour* ann = room.catalogue ? room.Character("Ann") : nullptr;
  if (!ann || room.catalogue->maleShirtAssets.size() < 2) {
    state.SkipWithError("no character or too few shirts");
    return;
  }
  const auto& shirts = room.catalogue->maleShirtAssets;
  std::unordered_map<std::string, const void*> sprites;
  for (const auto& shirt : shirts)
    for (const std::string* guid : {&shirt.shirtGuid, &shirt.leftHandGuid, &shirt.rightHandGuid})
      sprites[*guid] = room.loader->LoadAssetByGUID<engine::Sprite>(*guid);
  std::array<const void*, 3> shown{};
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMicrosecond);
  size_t n = 0;
  for (auto _ : state) {
    const auto& shirt = shirts[n++ % 2];
    timer.Work([&] { ann->ApplyShirt(shirt); });
    timer.Floor([&] {
      shown = {sprites.find(shirt.shirtGuid)->second, sprites.find(shirt.leftHandGuid)->second,
               sprites.find(shirt.rightHandGuid)->second};
      benchmark::DoNotOptimize(shown);
    });
  }
  timer.Report();
}
BENCHMARK(BM_ApplyOneOption)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_SaveCustomCharacter(benchmark::State& state) {
  CreatorRoom room;
  CharacterBehaviour* ann = room.catalogue ? room.Character("Ann") : nullptr;
  if (!ann) {
    state.SkipWithError("no character");
    return;
  }
  ann->ApplyShirt(room.catalogue->maleShirtAssets.front());
  ann->ApplyHair(room.catalogue->maleHairAssets.front());
  const auto before = bench::FileRewrites::Take(room.world->Files().DataRoot());
  if (!room.database.SaveCustomCharacter(ann)) return state.SkipWithError("not saved");
  const bench::FileRewrites written(room.world->Files().DataRoot(), before);
  state.counters["files"] = static_cast<double>(written.Count());
  bench::FloorTimer timer(state, bench::FloorTimer::Unit::kMillisecond);
  double workCpu = 0;
  for (auto _ : state) {
    timer.Work([&] {
      const double start = ThreadCpuSeconds();
      if (!room.database.SaveCustomCharacter(ann)) state.SkipWithError("not saved");
      workCpu += ThreadCpuSeconds() - start;
    });
    timer.Floor([&] { written.Write(); });
  }
  state.counters["work_cpu_ms"] = benchmark::Counter(workCpu * 1e3, benchmark::Counter::kAvgIterations);
  timer.Report();
}
BENCHMARK(BM_SaveCustomCharacter)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
