#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "engine/core/ComponentTicker.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class AudioClip;
class AudioSource;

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
// play. Clips are found by name across the loaded bundles.
class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(World& world) : EngineSystem(world, SystemPhase::Audio) {}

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

  void Add(AudioSource& source);
  void Remove(AudioSource& source);
  void OnFrame() override;
  void OnComponentDestroyed(Component& component) override;
  void OnComponentsDestroyed(std::span<Component* const> components) override;

 private:
  ComponentTicker<AudioSource> sources_;
  std::deque<AudioPlay> plays_;
  float listenerVolume_ = 1;
};

}  // namespace engine
