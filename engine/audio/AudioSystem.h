#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/ComponentTicker.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;
class SoundBank;

// One sound started, as tests and the runner see it.
struct AudioPlay {
  std::string clip;    // clip name
  std::string source;  // name of the source's object
  float volume = 1;    // the source's volume (times the volume scale for a one-shot)
  bool oneShot = false;
  bool loop = false;
  bool muted = false;
  int64_t frame = 0;
};

// The world's sound output: advances every enabled audio source by the unscaled frame time (sound
// does not slow down with the time scale), keeps the listener volume (1 by default) and records every
// play. Clips are found by name across the loaded bundles. The headless runner hears nothing; a
// device output attaches its mixer, and what the sources do (plays, stops, pauses, seeks, and their
// volume, pitch, loop and mute every frame) reaches it as voices of the clips' sound files.
class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(World& world) : EngineSystem(world, SystemPhase::Audio) {}
  ~AudioSystem() override;

  // The audio clip with that path or name in the first loaded bundle that has one; logged when none.
  AudioClip* FindClip(std::string_view name) const;

  float ListenerVolume() const { return listenerVolume_; }
  void SetListenerVolume(float volume);  // clamped to [0, 1]

  // Plays in the order they started; the oldest go once more than kMaxPlays are kept.
  const std::deque<AudioPlay>& Plays() const { return plays_; }
  void ClearPlays() { plays_.clear(); }
  int CountPlays(std::string_view clip) const;
  void Record(AudioPlay play);
  static constexpr size_t kMaxPlays = 10000;

  // The mixer and the bank that decodes for it, while a device output is open (none detaches; a
  // world that ends first detaches it). Main clips already playing join the mixer where they are.
  void AttachOutput(AudioMixer* mixer, SoundBank* bank);
  AudioMixer* Mixer() const { return mixer_; }

  // What a source does, for the attached mixer (nothing without one).
  void SendState(AudioSource& source);
  void SendMain(AudioSource& source, const AudioClip& clip);
  void SendOneShot(AudioSource& source, const AudioClip& clip, float volumeScale);
  void SendStop(AudioSource& source);
  void SendSeek(AudioSource& source, double seconds);

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void OnFrame() override;
  void OnComponentDestroyed(Component& component) override;
  void OnComponentsDestroyed(std::span<Component* const> components) override;

 private:
  ComponentTicker<AudioSource> sources_;
  std::deque<AudioPlay> plays_;
  float listenerVolume_ = 1;
  AudioMixer* mixer_ = nullptr;
  SoundBank* bank_ = nullptr;
};

}  // namespace engine
