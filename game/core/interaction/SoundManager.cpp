/*
 * Plays scene sounds through a small pool of one-shot sources and a separate loop source. Playing
 * by id reads only the clip cache, so GetAudioClip or GetAudioKey has to run for an id before
 * PlayOneShot or PlayInLoop can sound it. Init fetches the sources and must come first, because
 * the play, stop and volume methods skip a source that is null. The audioDisabled flag gates new
 * sounds, while DisableSoundFor also turns down the sources themselves.
 */
#include "game/core/interaction/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/util/TransformExtension.h"

namespace Core::Systems {

engine::AudioSource* SoundManager::FetchSource(const std::string& childName) {
  engine::AudioSource* source = nullptr;
  if (Library::Extensions::TransformExtension::FetchComponentInChild(transform(), childName, source) && source)
    source->transform().SetLocalPosition({0, 0, -50});
  return source;
}

void SoundManager::Init() {
  _players = {};
  for (int i = 0; i < poolCapacity; ++i) _players[i] = FetchSource("AudioSource_" + std::to_string(i));
  loopSource = FetchSource("AudioSoruce_Loop");
  Sounds.clear();
  // Started after the fetches, since the routine sets the volume of the sources found above.
  StartRoutine(DisableSoundFor(StartSilence));
}

engine::AudioClip* SoundManager::GetAudioClip(std::string_view id) {
  if (id.empty()) return nullptr;
  // An entry whose reference yields null counts as a miss, and a successful load below replaces
  // it.
  if (engine::AudioClip* cached = CachedClip(id)) return cached;
  AssetLoader* loader = AssetLoader::Instance();
  engine::AudioClip* clip = loader ? loader->LoadAssetByName<engine::AudioClip>(id) : nullptr;
  // Failed lookups are not stored, so the same id is tried again on the next call.
  if (clip) Sounds[std::string(id)] = clip;
  return clip;
}

engine::AudioClip* SoundManager::GetAudioClip(std::string_view id, std::string_view defaultId) {
  engine::AudioClip* clip = GetAudioClip(id);
  return clip ? clip : GetAudioClip(defaultId);
}

std::string SoundManager::GetAudioKey(std::string_view id, std::string_view defaultId) {
  // The lookup also fills the cache, so the returned key can go straight to the play methods.
  if (GetAudioClip(id)) return std::string(id);
  if (GetAudioClip(defaultId)) return std::string(defaultId);
  return {};
}

engine::AudioClip* SoundManager::CachedClip(std::string_view id) const {
  auto it = Sounds.find(std::string(id));
  return it != Sounds.end() ? it->second.Get() : nullptr;
}

SoundManager::OneShot SoundManager::PlayOneShot(engine::AudioClip* clip, float volume) {
  if (!clip || audioDisabled) return {};
  // Stepped before player() reads it. From 0 the shots go to sources 1, 2, 3, 4, 0, and a sixth
  // takes source 1 again.
  audioSourcePointer = (audioSourcePointer + 1) % poolCapacity;
  engine::AudioSource* source = player();
  if (!source) return {};
  source->Stop();
  source->volume = volume;
  source->PlayOneShot(clip);
  // Incremented before use, so the first serial is 1 and 0 stays free to mean nothing played.
  playSerials[audioSourcePointer] = ++lastSerial_;
  return {audioSourcePointer, lastSerial_};
}

SoundManager::OneShot SoundManager::PlayOneShot(std::string_view id, float volume) {
  if (id.empty() || audioDisabled) return {};
  return PlayOneShot(CachedClip(id), volume);
}

void SoundManager::StopOneShot(OneShot shot) {
  // The range check has to precede the array access. If shot 1 went to source 1 and shot 6 reused
  // it, the stored serial is 6 and stopping shot 1 does nothing.
  if (!shot || shot.source < 0 || shot.source >= poolCapacity || playSerials[shot.source] != shot.serial) return;
  if (engine::AudioSource* source = _players[shot.source].Get()) source->Stop();
}

void SoundManager::PlayInLoop(std::string_view id, float volume) {
  if (id.empty() || audioDisabled) return;
  engine::AudioClip* clip = CachedClip(id);
  engine::AudioSource* source = loopSource.Get();
  if (!clip || !source) return;
  source->volume = volume;
  source->loop = true;
  source->clip = clip;
  source->Play();
}

void SoundManager::StopInLoopSound() {
  if (engine::AudioSource* source = loopSource.Get()) {
    source->loop = false;
    source->Stop();
  }
}

void SoundManager::Stop() {
  for (auto& p : _players)
    if (engine::AudioSource* source = p.Get()) source->Stop();
  if (engine::AudioSource* source = loopSource.Get()) source->Stop();
}

// Volume and audioDisabled are not consulted, so a muted loop still counts as playing.
bool SoundManager::IsPlaying() const {
  for (const auto& p : _players)
    if (const engine::AudioSource* source = p.Get(); source && source->IsPlaying()) return true;
  const engine::AudioSource* loop = loopSource.Get();
  return loop && loop->IsPlaying();
}

void SoundManager::SetAllVolumes(float volume) {
  for (auto& p : _players)
    if (engine::AudioSource* source = p.Get()) source->volume = volume;
  if (engine::AudioSource* source = loopSource.Get()) source->volume = volume;
}

engine::Routine SoundManager::DisableSoundFor(float seconds) {
  // Turns the volume down without stopping anything, so a loop already running goes on silently.
  SetAllVolumes(0);
  audioDisabled = true;
  co_await engine::WaitSeconds(seconds);
  audioDisabled = false;
  SetAllVolumes(1);
}

}  // namespace Core::Systems

ENGINE_REGISTER_TYPE(Core::Systems::SoundManager, "SoundManager");
