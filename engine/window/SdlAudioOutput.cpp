/*
 * Connects the game's mixer to SDL's audio device and decodes WAV data for the sound bank. Open
 * starts SDL's audio, opens the device paused, attaches mixer and bank to the audio system and
 * only then lets the device run. From there SDL's audio thread pulls samples through Feed, until
 * the destructor undoes these steps.
 */
#include "engine/window/SdlAudioOutput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::Open(AudioSystem& audio, Log& log) {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    log.Warningf("No sound: SDL cannot start its audio ({}); the game plays silent", SDL_GetError());
    return nullptr;
  }
  // The device starts paused: the callback reaches the output's mixer only once it is unpaused.
  auto output = std::unique_ptr<SdlAudioOutput>(new SdlAudioOutput());
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = kChannels;
  want.samples = 1024;
  want.callback = &SdlAudioOutput::Feed;
  want.userdata = &output->mixer_;
  SDL_AudioSpec have{};
  // With no format changes allowed, SDL converts behind the callback, so Feed can rely on float
  // stereo at kSampleRate.
  output->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (output->device_ == 0) {
    log.Warningf("No sound: SDL cannot open an audio device ({}); the game plays silent", SDL_GetError());
    return nullptr;  // the destructor quits SDL's audio again
  }
  audio.AttachOutput(&output->mixer_, &output->bank_);
  SDL_PauseAudioDevice(output->device_, 0);
  return output;
}

SdlAudioOutput::SdlAudioOutput()
    : mixer_(kSampleRate, kChannels), bank_(&SdlAudioOutput::DecodeWav, kSampleRate) {}

SdlAudioOutput::~SdlAudioOutput() {
  // The audio system lets go of the mixer and bank first, and the device closes before the members
  // are destroyed, so the callback never runs on a dead mixer. AttachedTo gives null when there is
  // no audio system to detach from.
  if (AudioSystem* audio = mixer_.AttachedTo()) audio->AttachOutput(nullptr, nullptr);
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for the callback to return
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The size comes in bytes: 1024 stereo frames are 8192 bytes, so 2048 floats.
void SdlAudioOutput::Feed(void* mixer, uint8_t* stream, int bytes) {
  static_cast<AudioMixer*>(mixer)->Mix(
      std::span<float>(reinterpret_cast<float*>(stream), static_cast<size_t>(bytes) / sizeof(float)));
}

bool SdlAudioOutput::DecodeWav(std::span<const uint8_t> bytes, int sampleRate, std::vector<float>& samples,
                               std::string& error) {
  SDL_RWops* file = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  SDL_AudioSpec wavFormat{};
  uint8_t* pcm = nullptr;
  uint32_t length = 0;
  // The 1 makes SDL close the memory reader itself, on failure too.
  if (!file || !SDL_LoadWAV_RW(file, 1, &wavFormat, &pcm, &length)) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioStream* stream =
      SDL_NewAudioStream(wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, 1, sampleRate);
  // The resampler keeps the end of its input back even when flushed, so silence follows the sound
  // through it and the output is cut to the sound's own length.
  const uint32_t frameBytes = std::max<uint32_t>(1, SDL_AUDIO_BITSIZE(wavFormat.format) / 8 * wavFormat.channels);
  // 4096 frames in the source's own format, filled with its silence value, which is not 0 for
  // unsigned samples.
  const std::vector<uint8_t> tail(static_cast<size_t>(frameBytes) * 4096, wavFormat.silence);
  bool ok = stream && SDL_AudioStreamPut(stream, pcm, static_cast<int>(length)) == 0 &&
            SDL_AudioStreamPut(stream, tail.data(), static_cast<int>(tail.size())) == 0 &&
            SDL_AudioStreamFlush(stream) == 0;
  samples.clear();
  while (ok) {
    const int available = SDL_AudioStreamAvailable(stream);
    if (available <= 0) break;
    const size_t at = samples.size();
    // Grown to what SDL announces, then cut to what it delivered, so no unfilled samples remain at
    // the end.
    samples.resize(at + static_cast<size_t>(available) / sizeof(float));
    const int got = SDL_AudioStreamGet(stream, samples.data() + at, available);
    ok = got >= 0;
    samples.resize(at + static_cast<size_t>(std::max(got, 0)) / sizeof(float));
    if (got == 0) break;
  }
  const uint64_t frames = length / frameBytes;
  // The source's length at the new rate, rounded to the nearest sample: 1000 frames at 22050 Hz
  // become 2000 at 44100. The 64-bit product keeps long sounds from overflowing.
  const auto wanted = static_cast<size_t>((frames * static_cast<uint64_t>(sampleRate) + wavFormat.freq / 2) /
                                          static_cast<uint64_t>(std::max(1, wavFormat.freq)));
  if (ok && samples.size() > wanted) samples.resize(wanted);
  if (!ok) error = SDL_GetError();
  if (stream) SDL_FreeAudioStream(stream);
  SDL_FreeWAV(pcm);
  return ok;
}

}  // namespace engine
