#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class AudioClip;
class World;

// The decoded sounds of the clips' sound files, for a mixer at one rate. A file is read and decoded
// the first time a clip of it plays (on the game thread) and kept; a file that cannot be read or
// decoded is logged once and stays silent.
class SoundBank {
 public:
  // Decodes a sound file's bytes into mono samples at the rate; false with the reason when it cannot.
  using Decoder = std::function<bool(std::span<const uint8_t> bytes, int sampleRate, std::vector<float>& samples,
                                     std::string& error)>;

  SoundBank(Decoder decoder, int sampleRate) : decoder_(std::move(decoder)), sampleRate_(sampleRate) {}

  // The clip's sound; none for a clip without a file or with a file that fails.
  SoundSamples Get(const AudioClip& clip, World& world);

 private:
  SoundSamples Load(const AudioClip& clip, World& world);

  Decoder decoder_;
  int sampleRate_;
  std::unordered_map<std::string, SoundSamples> sounds_;  // by file; none for a failed one
};

}  // namespace engine
