#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}

namespace Core::Systems {

// The sound player of one scene: five one-shot sources used in rotation and one loop source, on
// children of its object, playing clips cached by sound id. All sound is off for the first 2.5 s
// after Init; sounds asked for meanwhile are dropped, not delayed.
class SoundManager : public engine::Component {
 public:
  static constexpr int poolCapacity = 5;
  static constexpr float StartSilence = 2.5f;

  // One one-shot as it was played: the source it went to and that play's serial (0: nothing played).
  // It lets its player stop that sound alone, and nothing once the source has moved on to another.
  struct OneShot {
    int source = 0;
    uint64_t serial = 0;
    explicit operator bool() const { return serial != 0; }
  };

  std::array<engine::Ref<engine::AudioSource>, poolCapacity> _players;
  std::unordered_map<std::string, engine::Ref<engine::AudioClip>> Sounds;
  int audioSourcePointer = 0;
  std::array<uint64_t, poolCapacity> playSerials{};  // the serial of each source's latest one-shot
  engine::Ref<engine::AudioSource> loopSource;
  bool audioDisabled = false;

  // Finds or makes the sources "AudioSource_0".."AudioSource_4" and "AudioSoruce_Loop", empties
  // the clip cache and switches sound off for the first 2.5 s.
  void Init();
  // The source of the latest one-shot.
  engine::AudioSource* player() const { return _players[audioSourcePointer].Get(); }

  // The cached clip of the id, else the audio clip asset of that name (cached when found); none
  // for an empty id.
  engine::AudioClip* GetAudioClip(std::string_view id);
  engine::AudioClip* GetAudioClip(std::string_view id, std::string_view defaultId);
  // The id when it names a clip, else the default id when that does, else "" (the clip is cached).
  std::string GetAudioKey(std::string_view id, std::string_view defaultId);

  // Steps the rotation, cuts what that source still played and plays the clip once at the volume.
  OneShot PlayOneShot(engine::AudioClip* clip, float volume);
  // Plays the cached clip of the id once; nothing for an empty id, while sound is off or when no
  // clip was cached for the id.
  OneShot PlayOneShot(std::string_view id, float volume);
  // Stops that one-shot when its source still plays it; every other sound plays on.
  void StopOneShot(OneShot shot);
  // Loops the cached clip of the id on the loop source, with the same checks as PlayOneShot.
  void PlayInLoop(std::string_view id, float volume);
  void StopInLoopSound();
  // Stops the five one-shot sources and the loop source.
  void Stop();
  bool IsPlaying() const;
  // Every source silent for the given seconds, then at volume 1.
  engine::Routine DisableSoundFor(float seconds);

 private:
  uint64_t lastSerial_ = 0;
  engine::AudioSource* FetchSource(const std::string& childName);
  engine::AudioClip* CachedClip(std::string_view id) const;
  void SetAllVolumes(float volume);
};

}  // namespace Core::Systems
