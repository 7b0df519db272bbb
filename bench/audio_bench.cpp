// Cost of mixing sound: one second of the device's output (44.1 kHz stereo, in the device's
// 1024-frame buffers) with many voices playing at once.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr size_t kBufferFrames = 1024;

// Looping voices of a one-second tone, each at its own volume; at the sound's own rate (pitch 1, as
// most game sounds play) or each at its own pitch (resampled).
void BM_MixOneSecond(benchmark::State& state) {
  engine::AudioMixer mixer(kRate, kChannels);
  auto tone = std::make_shared<std::vector<float>>(kRate);
  for (size_t i = 0; i < tone->size(); ++i) (*tone)[i] = 0.5f * std::sin(0.0627f * static_cast<float>(i));
  const int voices = static_cast<int>(state.range(0));
  const bool resampled = state.range(1) != 0;
  for (int v = 0; v < voices; ++v) {
    const float pitch = resampled ? 0.77f + 0.05f * v : 1.f;
    mixer.SetSource(v, {.volume = 0.5f + 0.03f * v, .pitch = pitch, .loop = true});
    mixer.PlayMain(v, tone);
  }
  std::vector<float> buffer(kBufferFrames * kChannels);
  const size_t buffers = (kRate + kBufferFrames - 1) / kBufferFrames;
  for (auto _ : state) {
    for (size_t b = 0; b < buffers; ++b) {
      mixer.Mix(buffer);
      benchmark::DoNotOptimize(buffer.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * voices);
}
BENCHMARK(BM_MixOneSecond)
    ->ArgNames({"voices", "resampled"})
    ->Args({1, 0})
    ->Args({16, 0})
    ->Args({16, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
