#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/SoundBank.h"

namespace engine {

class AudioSystem;
class Log;

// The world's sound on SDL2's audio device: opens the default device (float samples, stereo,
// 44.1 kHz; SDL converts to what the hardware takes), attaches a mixer and a bank of decoded WAV
// files to the audio system, and feeds the device from the mixer in SDL's audio thread. The game
// thread's side needs no per-frame call: the audio system hands the mixer its commands as the
// sources act. It may be closed (destroyed) before or after its world ends.
class SdlAudioOutput {
 public:
  // The output, or none (with one log line) when SDL has no audio device to open.
  static std::unique_ptr<SdlAudioOutput> Open(AudioSystem& audio, Log& log);
  ~SdlAudioOutput();  // detaches from the audio system and closes the device

  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  const AudioMixer& Mixer() const { return mixer_; }

  // Decodes a WAV file (any format SDL reads) into mono float samples at the rate.
  static bool DecodeWav(std::span<const uint8_t> bytes, int sampleRate, std::vector<float>& samples,
                        std::string& error);

  static constexpr int kSampleRate = 44100;
  static constexpr int kChannels = 2;

 private:
  SdlAudioOutput();
  static void Feed(void* mixer, uint8_t* stream, int bytes);

  uint32_t device_ = 0;  // none until the device opens
  AudioMixer mixer_;
  SoundBank bank_;
};

}  // namespace engine
