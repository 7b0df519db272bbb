// Frame cost of the engine core as scenes grow, and the cost of copying and destroying a template.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace {

// A component that does the least a live component does each frame.
class IdleProbe : public engine::Component {
 public:
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("ticks", ticks);
    v.Field("peer", peer);
  }
  void OnFrame() override { ++ticks; }

  int ticks = 0;
  engine::Ref<engine::SceneObject> peer;
};

}  // namespace

ENGINE_REGISTER_TYPE(IdleProbe, "IdleProbe");

namespace {

engine::WorldOptions QuietWorld() {
  engine::WorldOptions options;
  options.seed = 1;
  return options;
}

void BM_WorldStepIdleObjects(benchmark::State& state) {
  engine::World world(QuietWorld());
  const int count = static_cast<int>(state.range(0));
  for (int i = 0; i < count; ++i) world.CreateObject("Idle " + std::to_string(i))->AddComponent<IdleProbe>();
  world.Step();  // starts every component, so the loop measures steady frames
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * count);
  state.SetComplexityN(count);
}
BENCHMARK(BM_WorldStepIdleObjects)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond)->Complexity(benchmark::oN);

// A root with three children, each with a component; the root's reference points inside the tree, so
// every copy remaps it.
const nlohmann::json& TemplateBundle() {
  static const nlohmann::json bundle = nlohmann::json::parse(R"({"assets": [{"path": "Templates/Probe", "kind": "template",
    "object": {"name": "Probe", "components": [{"type": "IdleProbe", "fields": {"peer": {"ref": "b"}}}],
      "children": [
        {"name": "A", "components": [{"type": "IdleProbe"}]},
        {"name": "B", "id": "b", "components": [{"type": "IdleProbe"}],
         "children": [{"name": "C", "components": [{"type": "IdleProbe"}]}]}]}}]})");
  return bundle;
}

constexpr int kBatch = 256;

void BM_InstantiateTemplate(benchmark::State& state) {
  engine::World world(QuietWorld());
  engine::AssetBundle bundle(world, "bench", "bench.json", TemplateBundle());
  auto* original = bundle.Load<engine::SceneObject>("Templates/Probe");
  if (!original) {
    state.SkipWithError("template did not load");
    return;
  }
  std::vector<engine::SceneObject*> copies;
  copies.reserve(kBatch);
  for (auto _ : state) {
    copies.push_back(world.Instantiate(*original));
    if (copies.size() == kBatch) {
      state.PauseTiming();
      for (auto* c : copies) world.DestroyNow(c);
      copies.clear();
      state.ResumeTiming();
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateTemplate)->Unit(benchmark::kMicrosecond);

void BM_DestroyTemplateCopy(benchmark::State& state) {
  engine::World world(QuietWorld());
  engine::AssetBundle bundle(world, "bench", "bench.json", TemplateBundle());
  auto* original = bundle.Load<engine::SceneObject>("Templates/Probe");
  if (!original) {
    state.SkipWithError("template did not load");
    return;
  }
  std::vector<engine::SceneObject*> copies;
  for (auto _ : state) {
    if (copies.empty()) {
      state.PauseTiming();
      for (int i = 0; i < kBatch; ++i) copies.push_back(world.Instantiate(*original));
      state.ResumeTiming();
    }
    world.DestroyNow(copies.back());
    copies.pop_back();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DestroyTemplateCopy)->Unit(benchmark::kMicrosecond);

// Instantiate and Destroy at the end of the frame, as game code does, with the frame step between.
void BM_InstantiateDestroyFrame(benchmark::State& state) {
  engine::World world(QuietWorld());
  engine::AssetBundle bundle(world, "bench", "bench.json", TemplateBundle());
  auto* original = bundle.Load<engine::SceneObject>("Templates/Probe");
  if (!original) {
    state.SkipWithError("template did not load");
    return;
  }
  for (auto _ : state) {
    world.Destroy(world.Instantiate(*original));
    world.Step();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateDestroyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
