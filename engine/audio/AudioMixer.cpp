/*
 * Turns calls about sources into queued commands and the commands into mixed sound. Commands that
 * start a voice carry a copy of the source's latest state from sent_, so SetSource should come
 * before PlayMain or PlayOneShot for the voice to start with the right volume and pitch. Mix takes
 * the whole queue, Apply edits voices_ in the order sent, and MixVoice adds each voice to a mono
 * sum and tells whether the voice stays.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool SameState(const MixerSourceState& a, const MixerSourceState& b) {
  return a.volume == b.volume && a.pitch == b.pitch && a.loop == b.loop && a.mute == b.mute && a.paused == b.paused;
}

// A NaN or infinite volume becomes silence here, since clamp alone would let NaN through into the
// mix.
float Unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f; }

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::max(1, channels)) {
  // Room set aside up front, so that usual voice counts, command counts and buffer sizes need no
  // allocation during mixing.
  voices_.reserve(64);
  mono_.resize(4096);
  applying_.reserve(64);
}

void AudioMixer::Send(Command command) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(command));
}

void AudioMixer::SetSource(SourceId source, const MixerSourceState& state) {
  auto [it, added] = sent_.try_emplace(source, state);
  if (!added) {
    // Lets callers send the state every frame without filling the queue.
    if (SameState(it->second, state)) return;
    it->second = state;
  }
  Send({Op::State, source, state});
}

void AudioMixer::PlayMain(SourceId source, SoundSamples sound, double seconds) {
  // Indexing sent_ creates a default state for a source not seen before, which also lets Forget
  // know it later. Seconds become samples at the mixer's rate: 0.5 s at 48000 is position 24000.
  Send({Op::Main, source, sent_[source], std::move(sound), seconds * sampleRate_});
}

void AudioMixer::PlayOneShot(SourceId source, SoundSamples sound, float volumeScale) {
  // MixVoice dereferences the sound without a check, so a null one must not become a voice; for a
  // main voice Apply makes that check.
  if (!sound) return;
  Send({Op::OneShot, source, sent_[source], std::move(sound), 0, volumeScale});
}

// The entry in sent_ stays, so a later play starts with the same state even if SetSource has
// nothing new to send.
void AudioMixer::Stop(SourceId source) { Send({Op::Stop, source}); }

void AudioMixer::Seek(SourceId source, double seconds) { Send({Op::Seek, source, {}, {}, seconds * sampleRate_}); }

void AudioMixer::Forget(SourceId source) {
  // With the entry gone, the next SetSource for this id counts as new and is sent whatever its
  // values.
  if (sent_.erase(source)) Send({Op::Stop, source});
}

void AudioMixer::SetListenerVolume(float volume) { Send({Op::Listener, 0, {}, {}, 0, Unit(volume)}); }

void AudioMixer::Apply(const Command& c) {
  auto ofSource = [&](const Voice& v) { return v.source == c.source; };
  switch (c.op) {
    case Op::State:
      for (Voice& v : voices_)
        if (ofSource(v)) v.state = c.state;
      break;
    case Op::Main:
      // The old main voice goes even when the command has no sound; one-shots of the same source
      // play on.
      std::erase_if(voices_, [&](const Voice& v) { return ofSource(v) && v.main; });
      if (c.sound) voices_.push_back({c.source, true, c.sound, 0, 1, c.state});
      if (c.sound && c.position > 0) voices_.back().position = c.position;
      break;
    case Op::OneShot:
      voices_.push_back({c.source, false, c.sound, 0, c.value, c.state});
      break;
    case Op::Stop:
      std::erase_if(voices_, ofSource);
      break;
    // Only the lower bound is clamped here, as MixVoice wraps or ends a voice whose position lies
    // past its sound.
    case Op::Seek:
      for (Voice& v : voices_)
        if (ofSource(v) && v.main) v.position = std::max(0.0, c.position);
      break;
    case Op::Listener:
      listenerVolume_ = c.value;
      break;
  }
}

namespace {

// Positions in a sound are fixed point, 32 bits of whole samples and 32 of fraction, so a voice
// steps exactly and the inner loop needs no floating-point index.
constexpr int kFractionBits = 32;
constexpr uint64_t kFractionMask = (uint64_t{1} << kFractionBits) - 1;
constexpr float kFractionScale = 1.f / static_cast<float>(uint64_t{1} << kFractionBits);

// The part of a sample between two positions (a signed conversion: one instruction).
inline float Fraction(uint64_t position) {
  return static_cast<float>(static_cast<int64_t>(position & kFractionMask)) * kFractionScale;
}

// Adds `frames` interpolated samples from `position` on, all of whose next samples lie inside the
// sound; returns the position after them.
uint64_t AddRun(const float* samples, uint64_t position, uint64_t step, float gain, float* out, size_t frames) {
  // Pitch 1 from a whole position keeps the fraction at zero for the entire run, so samples can be
  // added directly.
  if ((position & kFractionMask) == 0 && step == (uint64_t{1} << kFractionBits)) {
    // At the sound's own rate on a whole sample: no interpolation.
    const float* from = samples + (position >> kFractionBits);
    for (size_t f = 0; f < frames; ++f) out[f] += gain * from[f];
    return position + frames * step;
  }
  for (size_t f = 0; f < frames; ++f, position += step) {
    const uint64_t i = position >> kFractionBits;
    const float fraction = Fraction(position);
    const float a = samples[i];
    out[f] += gain * (a + (samples[i + 1] - a) * fraction);
  }
  return position;
}

}  // namespace

bool AudioMixer::MixVoice(Voice& voice, std::span<float> out) const {
  const std::vector<float>& samples = *voice.sound;
  if (samples.empty()) return false;
  const bool loop = voice.main && voice.state.loop;
  const double length = static_cast<double>(samples.size());
  // Tested before the pause, so a voice that does not loop and was moved past its end is dropped
  // even while paused. It also keeps the position within the sound for the fixed-point conversion
  // below.
  if (voice.position >= length) {
    if (!loop) return false;
    voice.position = std::fmod(voice.position, length);
  }
  if (voice.state.paused) return true;
  const double rate = std::isfinite(voice.state.pitch) ? std::fabs(voice.state.pitch) : 0.0;
  // The cap on the rate keeps the product well inside the 64-bit range. The sign of pitch is
  // dropped, so a negative pitch plays forward.
  const uint64_t step = static_cast<uint64_t>(std::llround(std::min(rate, 1e6) * static_cast<double>(uint64_t{1} << kFractionBits)));
  // A pitch of 0, or one too small for the fraction bits, holds the voice; going on would divide
  // by zero when the run length is worked out.
  if (step == 0) return true;
  // Muting only zeroes the gain, so the position still advances and the voice ends on time.
  const float gain = voice.state.mute ? 0.f : Unit(voice.state.volume) * voice.scale * listenerVolume_;

  const uint64_t end = static_cast<uint64_t>(samples.size()) << kFractionBits;
  const uint64_t lastSample = end - (uint64_t{1} << kFractionBits);  // the last sample has no next one
  uint64_t position = static_cast<uint64_t>(voice.position * static_cast<double>(uint64_t{1} << kFractionBits));
  const size_t frames = out.size();
  size_t f = 0;
  while (f < frames) {
    if (position >= end) {
      if (!loop) break;
      position %= end;
    }
    float* at = out.data() + f;
    if (position < lastSample) {
      // The division rounds up to count the frames that start before the last sample. With 4
      // samples and a step of 1.5 from 0, that is 3 / 1.5 = 2 frames, at 0 and 1.5; the next, at
      // 3, goes to the other branch, because AddRun would read samples[4].
      const size_t run = std::min<uint64_t>(frames - f, (lastSample - position + step - 1) / step);
      position = AddRun(samples.data(), position, step, gain, at, run);
      f += run;
    } else {
      // Between the last sample and the end: toward the first sample when looping, else held.
      const float a = samples.back();
      const float b = loop ? samples.front() : a;
      const float fraction = Fraction(position);
      *at += gain * (a + (b - a) * fraction);
      // May step past the end; a looping voice wraps at the top of the loop and keeps its
      // fraction, so with 4 samples 4.5 becomes 0.5.
      position += step;
      ++f;
    }
  }
  voice.position = static_cast<double>(position) / static_cast<double>(uint64_t{1} << kFractionBits);
  return loop || position < end;
}

void AudioMixer::Mix(std::span<float> out) {
  {
    std::lock_guard lock(mutex_);
    // The lock covers just this swap, so a sender hardly waits. The queue gets back the vector
    // emptied by the previous Mix, with its capacity.
    applying_.swap(pending_);
  }
  for (const Command& c : applying_) Apply(c);
  applying_.clear();

  // Voices are mono: they are summed once, then spread over the channels.
  const size_t frames = out.size() / channels_;
  if (mono_.size() < frames) mono_.resize(frames);
  const std::span<float> mono(mono_.data(), frames);
  std::fill(mono.begin(), mono.end(), 0.f);
  // MixVoice both adds sound and moves the position, which is sound here because erase_if calls it
  // once per voice.
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, mono); });
  if (channels_ == 2) {
    for (size_t f = 0; f < frames; ++f) out[2 * f] = out[2 * f + 1] = std::clamp(mono[f], -1.f, 1.f);
  } else {
    for (size_t f = 0; f < frames; ++f) {
      const float value = std::clamp(mono[f], -1.f, 1.f);
      for (int c = 0; c < channels_; ++c) out[f * channels_ + c] = value;
    }
  }
  // Silences the floats left over when the buffer is no whole number of frames: 7 floats in stereo
  // are 3 frames and one extra.
  std::fill(out.begin() + static_cast<std::ptrdiff_t>(frames * channels_), out.end(), 0.f);
  activeVoices_.store(static_cast<int>(voices_.size()), std::memory_order_relaxed);
}

}  // namespace engine
