#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}

namespace Core::Systems {

// The sound player of one scene: five one-shot sources used in rotation and one loop source, on
// children of its object, playing clips cached by sound id.
class SoundManager : public engine::Component {
 public:
  static constexpr int poolCapacity = 5;

  std::array<engine::Ref<engine::AudioSource>, poolCapacity> _players;
  std::unordered_map<std::string, engine::Ref<engine::AudioClip>> Sounds;
  int audioSourcePointer = 0;
  engine::Ref<engine::AudioSource> loopSource;
  bool audioDisabled = false;

  // Finds or makes the sources "AudioSource_0".."AudioSource_4" and "AudioSoruce_Loop" and empties
  // the clip cache.
  void Init();
  // The cached clip of the id, else the audio clip asset of that name (cached when found).
  engine::AudioClip* GetAudioClip(std::string_view id);
  // Plays the cached clip of the id once; nothing for an empty id, while sound is off or when no
  // clip was cached for the id.
  void PlayOneShot(std::string_view id, float volume);
  void PlayOneShot(engine::AudioClip* clip, float volume);

 private:
  engine::AudioSource* FetchSource(const std::string& childName);
};

}  // namespace Core::Systems
