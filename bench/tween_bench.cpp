// Update cost of running tweens: one frame step with many tweens under way.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

engine::WorldOptions QuietWorld() {
  engine::WorldOptions options;
  options.seed = 1;
  return options;
}

// Numbers in an array, each eased by its own endless yoyo tween.
void BM_FloatTweens(benchmark::State& state) {
  engine::World world(QuietWorld());
  auto& tweens = world.System<engine::Tweens>();
  const auto count = static_cast<size_t>(state.range(0));
  std::vector<float> values(count);
  for (size_t i = 0; i < count; ++i) {
    float* v = &values[i];
    tweens.To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f + static_cast<float>(i % 7), 0.5 + 0.01 * (i % 50))
        .SetEase(engine::Ease::InOutQuad)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Step();
  for (auto _ : state) {
    world.Step();
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FloatTweens)->Arg(1000)->Arg(10000);

// Scene objects moving to and fro, each with its own transform tween.
void BM_TransformMoves(benchmark::State& state) {
  engine::World world(QuietWorld());
  auto& tweens = world.System<engine::Tweens>();
  for (int i = 0; i < state.range(0); ++i) {
    engine::SceneObject* obj = world.CreateObject("Mover");
    tweens.Move(*obj, {static_cast<float>(i % 100), 5, 0}, 1.0)
        .SetEase(engine::Ease::OutBounce)
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_TransformMoves)->Arg(1000)->Arg(10000);

// Two-step sequences (a move, then a scale), looping: the count is of tweens inside them.
void BM_SequencedTweens(benchmark::State& state) {
  engine::World world(QuietWorld());
  auto& tweens = world.System<engine::Tweens>();
  for (int i = 0; i < state.range(0) / 2; ++i) {
    engine::SceneObject* obj = world.CreateObject("Actor");
    tweens.CreateSequence()
        .Append(tweens.Move(*obj, {3, 0, 0}, 0.5))
        .Append(tweens.Scale(*obj, 2.0f, 0.5))
        .SetLoops(-1, engine::LoopType::Yoyo);
  }
  world.Step();
  for (auto _ : state) world.Step();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SequencedTweens)->Arg(10000);

}  // namespace
