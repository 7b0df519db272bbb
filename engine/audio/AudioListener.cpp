/*
 * Forwards the static volume calls to the current world's AudioSystem; without a world, reading
 * gives 1 and a value set is not kept for later.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioListener, "AudioListener");

float AudioListener::Volume() {
  World* world = World::Current();
  return world ? world->System<AudioSystem>().ListenerVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
  if (World* world = World::Current()) world->System<AudioSystem>().SetListenerVolume(volume);
}

}  // namespace engine
