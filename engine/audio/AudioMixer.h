#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioSystem;

// Mono samples from -1 to 1 at the mixer's rate.
using SoundSamples = std::shared_ptr<const std::vector<float>>;

// What a source's voices are heard with; the audio system sends it whenever it changes.
struct MixerSourceState {
  float volume = 1;  // 0..1
  float pitch = 1;   // playback rate (its size); 0 holds the voices silently
  bool loop = false;  // the main voice starts over at its end
  bool mute = false;  // the voices go on without being heard
  bool paused = false;  // the voices hold their place
};

// Mixes the voices of the world's audio sources into an interleaved float buffer: each voice is one
// sound played from a position at its source's pitch (linear resampling), volume and loop, all
// times the listener volume; a source has one main voice and any number of one-shots. The game
// thread sends commands; the audio thread mixes. Commands wait in a queue under a mutex that Mix
// empties before each buffer, so the audio thread never touches anything the game thread owns.
class AudioMixer {
 public:
  using SourceId = int64_t;

  AudioMixer(int sampleRate, int channels);

  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }

  // Game thread:
  // The source's state for its voices, current and future; sent on only when it changed.
  void SetSource(SourceId source, const MixerSourceState& state);
  // Starts the source's main voice from `seconds` into the sound, cutting the one before; no sound
  // (a clip without a file) only cuts it.
  void PlayMain(SourceId source, SoundSamples sound, double seconds = 0);
  // Adds a one-shot voice heard at the source's volume times volumeScale.
  void PlayOneShot(SourceId source, SoundSamples sound, float volumeScale = 1);
  // Ends every voice of the source.
  void Stop(SourceId source);
  // Moves the source's main voice to `seconds` into its sound.
  void Seek(SourceId source, double seconds);
  // Ends the source's voices and forgets its state.
  void Forget(SourceId source);
  void SetListenerVolume(float volume);  // 0..1

  // Audio thread: fills out (frames times channels floats) with the voices' mix, clipped to [-1, 1].
  void Mix(std::span<float> out);
  // Voices sounding or held after the latest Mix (any thread).
  int ActiveVoices() const { return activeVoices_.load(std::memory_order_relaxed); }
  // The audio system that feeds the mixer, while one does (game thread).
  AudioSystem* AttachedTo() const { return attachedTo_; }

 private:
  friend class AudioSystem;  // keeps attachedTo_
  enum class Op { State, Main, OneShot, Stop, Seek, Listener };
  struct Command {
    Op op;
    SourceId source = 0;
    MixerSourceState state{};
    SoundSamples sound{};
    double position = 0;  // in samples
    float value = 1;      // a one-shot's volume scale, or the listener volume
  };
  struct Voice {
    SourceId source;
    bool main;
    SoundSamples sound;
    double position;  // in samples
    float scale;
    MixerSourceState state;
  };

  void Send(Command command);
  void Apply(const Command& command);
  // Adds the voice into a mono buffer; false when it has played to its end.
  bool MixVoice(Voice& voice, std::span<float> out) const;

  const int sampleRate_;
  const int channels_;

  // Game thread only:
  std::unordered_map<SourceId, MixerSourceState> sent_;  // the latest state sent per source
  AudioSystem* attachedTo_ = nullptr;

  std::mutex mutex_;
  std::vector<Command> pending_;  // guarded by mutex_

  // Audio thread only:
  std::vector<Command> applying_;
  std::vector<Voice> voices_;
  std::vector<float> mono_;  // the voices' sum before it is spread over the channels
  float listenerVolume_ = 1;
  std::atomic<int> activeVoices_{0};
};

}  // namespace engine
