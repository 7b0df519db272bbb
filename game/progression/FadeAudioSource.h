#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
}

// Fades a source's volume in over time.
class FadeAudioSource {
 public:
  // From 0.2 toward the target volume, linearly over the duration, one step per frame; the caller
  // hosts the routine. A source gone on the way ends it.
  static engine::Routine StartFade(engine::Ref<engine::AudioSource> source, float duration, float targetVolume);
};
