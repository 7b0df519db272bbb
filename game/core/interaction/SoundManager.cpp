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
  for (int i = 0; i < poolCapacity; ++i) _players[i] = FetchSource("AudioSource_" + std::to_string(i));
  loopSource = FetchSource("AudioSoruce_Loop");
  Sounds.clear();
}

engine::AudioClip* SoundManager::GetAudioClip(std::string_view id) {
  if (id.empty()) return nullptr;
  std::string key(id);
  if (auto it = Sounds.find(key); it != Sounds.end() && it->second) return it->second.Get();
  AssetLoader* loader = AssetLoader::Instance();
  engine::AudioClip* clip = loader ? loader->LoadAssetByName<engine::AudioClip>(id) : nullptr;
  if (clip) Sounds[key] = clip;
  return clip;
}

void SoundManager::PlayOneShot(std::string_view id, float volume) {
  if (id.empty() || audioDisabled) return;
  auto it = Sounds.find(std::string(id));
  if (it == Sounds.end() || !it->second) return;
  PlayOneShot(it->second.Get(), volume);
}

void SoundManager::PlayOneShot(engine::AudioClip* clip, float volume) {
  if (!clip || audioDisabled) return;
  audioSourcePointer = (audioSourcePointer + 1) % poolCapacity;
  if (engine::AudioSource* source = _players[audioSourcePointer].Get()) source->PlayOneShot(clip, volume);
}

}  // namespace Core::Systems

using Core::Systems::SoundManager;
ENGINE_REGISTER_TYPE(SoundManager, "SoundManager");
