/*
 * Turns the message "PlaySoundClip" into a one-shot on the AudioSource that OnCreate looks up on
 * the same object.
 */
#include "game/core/storage/SoundTrigger.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

ENGINE_REGISTER_TYPE(SoundTrigger, "SoundTrigger");

void SoundTrigger::OnCreate() { player = GetComponent<engine::AudioSource>(); }

bool SoundTrigger::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "PlaySoundClip") return false;
  // An object of another type casts to null and ends in the "no clip" warning; the message still
  // counts as handled.
  PlaySoundClip(dynamic_cast<engine::AudioClip*>(arg.object));
  return true;
}

void SoundTrigger::PlaySoundClip(engine::AudioClip* clip) {
  if (!player) {
    GetWorld().GetLog().Warningf("SoundTrigger on '{}': no sound source on its object", Owner().Name());
    return;
  }
  if (!clip) {
    GetWorld().GetLog().Warningf("SoundTrigger on '{}': no clip to play", Owner().Name());
    return;
  }
  player->PlayOneShot(clip);
}
