/*
 * Plays keyed one-shots through the audio source on its own object and sets the volume of the
 * music. One-shots take their volume from the library entry, which is how DisableSoundFor silences
 * them without touching the source. The ad handlers act on two sources, this object's and the one
 * on the hub handed over by OnSceneLoaded.
 */
#include "game/core/interaction/IAudioSystem.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/progression/FadeAudioSource.h"
#include "game/services/ads/AdsHandler.h"

namespace Core::Systems {

void IAudioClip::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, key);
  ENGINE_FIELD(v, clip);
  ENGINE_FIELD(v, volume);
}

void IAudioSystem::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, isMain);
  ENGINE_FIELD(v, library);
}

void IAudioSystem::OnCreate() {
  if (!library.empty()) StartRoutine(DisableSoundFor(2));
  // Stays empty when the object has no source; the methods that use it test for that and then do
  // nothing.
  audioSource = GetComponent<engine::AudioSource>();
}

void IAudioSystem::OnStart() {
  if (audioSource) StartRoutine(FadeAudioSource::StartFade(audioSource, 1, MusicVolume));
}

void IAudioSystem::OnEnable() {
  // The callbacks capture this, so OnDisable has to remove them by the same owner before the
  // component goes away.
  AdsHandler::AdShowEvent().Add(this, [this] { OnAdShown(); });
  AdsHandler::AdCompletedEvent().Add(this, [this] { OnAdCompleted(); });
}

void IAudioSystem::OnDisable() {
  AdsHandler::AdShowEvent().RemoveOwner(this);
  AdsHandler::AdCompletedEvent().RemoveOwner(this);
}

void IAudioSystem::MuteSound() {
  if (audioSource) audioSource->volume = 0;
}

void IAudioSystem::PlaySound() {
  if (audioSource) audioSource->volume = MusicVolume;
}

IAudioClip* IAudioSystem::GetIAudioClip(std::string_view key) {
  for (IAudioClip& entry : library)
    if (entry.key == key) return &entry;
  return nullptr;
}

// An unknown key plays nothing and reports nothing.
void IAudioSystem::PlayOneShot(std::string_view key) {
  if (IAudioClip* entry = GetIAudioClip(key)) PlayOneShot(entry->clip.Get(), entry->volume);
}

void IAudioSystem::PlayOneShot(engine::AudioClip* clip, float volume) {
  if (clip && audioSource) audioSource->PlayOneShot(clip, volume);
}

void IAudioSystem::OnSceneLoaded(InteractiveSystem* hub) { interactiveSystem = hub; }

engine::Routine IAudioSystem::DisableSoundFor(float seconds) {
  for (IAudioClip& entry : library) entry.volume = 0;
  co_await engine::WaitSeconds(seconds);
  // The volumes set by content are not restored: an entry that came with 0.3 is at 0.85 from here
  // on.
  for (IAudioClip& entry : library) entry.volume = MusicVolume;
}

// Looked up at each call, because the hub changes with every scene load and may be gone.
engine::AudioSource* IAudioSystem::HubSource() const {
  InteractiveSystem* hub = interactiveSystem.Get();
  return hub ? hub->Owner().GetComponent<engine::AudioSource>() : nullptr;
}

void IAudioSystem::OnAdShown() {
  MuteSound();
  if (engine::AudioSource* hub = HubSource()) hub->volume = 0;
}

void IAudioSystem::OnAdCompleted() {
  if (!isMain && audioSource) audioSource->volume = 1;
  if (engine::AudioSource* hub = HubSource()) hub->volume = MusicVolume;
}

}  // namespace Core::Systems

ENGINE_REGISTER_TYPE(Core::Systems::IAudioSystem, "IAudioSystem");
