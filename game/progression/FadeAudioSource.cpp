/*
 * Ramps an audio source's volume frame by frame from a fixed starting level.
 */
#include "game/progression/FadeAudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/World.h"

engine::Routine FadeAudioSource::StartFade(engine::Ref<engine::AudioSource> source, float duration,
                                           float targetVolume) {
  constexpr float StartVolume = 0.2f;
  if (!source) co_return;
  source->volume = StartVolume;
  float elapsed = 0;
  while (elapsed < duration) {
    co_await engine::WaitNextFrame();
    engine::AudioSource* s = source.Get();
    // Fetched anew after each wait, since the source may have been destroyed between frames.
    if (!s) co_return;
    elapsed += static_cast<float>(s->GetWorld().DeltaTime());
    float t = duration > 0 ? std::min(elapsed / duration, 1.0f) : 1.0f;
    // With target 1 and half the duration gone: 0.2 + 0.8 * 0.5 = 0.6.
    s->volume = StartVolume + (targetVolume - StartVolume) * t;
  }
  // A duration of zero or less skips the loop and lands here directly.
  if (engine::AudioSource* s = source.Get()) s->volume = targetVolume;
}
