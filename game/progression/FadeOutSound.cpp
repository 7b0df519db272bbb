/*
 * Starts a fade-in on the audio source that shares its object, and logs a warning if there is
 * none.
 */
#include "game/progression/FadeOutSound.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/progression/FadeAudioSource.h"

void FadeOutSound::OnStart() {
  auto* source = Owner().GetComponent<engine::AudioSource>();
  if (!source) {
    GetWorld().GetLog().Warningf("FadeOutSound on \"{}\" has no audio source to fade", Owner().Name());
    return;
  }
  // This component hosts the routine; the volume climbs from StartFade's 0.2 to 1.
  StartRoutine(FadeAudioSource::StartFade(engine::Ref<engine::AudioSource>(source), DURATION_SECONDS, 1));
}

ENGINE_REGISTER_TYPE(FadeOutSound, "FadeOutSound");
