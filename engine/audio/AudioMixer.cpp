#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool SameState(const MixerSourceState& a, const MixerSourceState& b) {
  return a.volume == b.volume && a.pitch == b.pitch && a.loop == b.loop && a.mute == b.mute && a.paused == b.paused;
}

float Unit(float value) { return std::isfinite(value) ? std::clamp(value, 0.f, 1.f) : 0.f; }

}  // namespace

AudioMixer::AudioMixer(int sampleRate, int channels)
    : sampleRate_(std::max(1, sampleRate)), channels_(std::max(1, channels)) {
  voices_.reserve(64);
  applying_.reserve(64);
}

void AudioMixer::Send(Command command) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(command));
}

void AudioMixer::SetSource(SourceId source, const MixerSourceState& state) {
  auto [it, added] = sent_.try_emplace(source, state);
  if (!added) {
    if (SameState(it->second, state)) return;
    it->second = state;
  }
  Send({Op::State, source, state});
}

void AudioMixer::PlayMain(SourceId source, SoundSamples sound, double seconds) {
  Send({Op::Main, source, sent_[source], std::move(sound), seconds * sampleRate_});
}

void AudioMixer::PlayOneShot(SourceId source, SoundSamples sound, float volumeScale) {
  if (!sound) return;
  Send({Op::OneShot, source, sent_[source], std::move(sound), 0, volumeScale});
}

void AudioMixer::Stop(SourceId source) { Send({Op::Stop, source}); }

void AudioMixer::Seek(SourceId source, double seconds) { Send({Op::Seek, source, {}, {}, seconds * sampleRate_}); }

void AudioMixer::Forget(SourceId source) {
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
    case Op::Seek:
      for (Voice& v : voices_)
        if (ofSource(v) && v.main) v.position = std::max(0.0, c.position);
      break;
    case Op::Listener:
      listenerVolume_ = c.value;
      break;
  }
}

bool AudioMixer::MixVoice(Voice& voice, std::span<float> out) const {
  const std::vector<float>& samples = *voice.sound;
  const double length = static_cast<double>(samples.size());
  if (samples.empty()) return false;
  const bool loop = voice.main && voice.state.loop;
  if (voice.position >= length) {
    if (!loop) return false;
    voice.position = std::fmod(voice.position, length);
  }
  if (voice.state.paused) return true;
  const double step = std::isfinite(voice.state.pitch) ? std::fabs(voice.state.pitch) : 0.0;
  if (step == 0) return true;
  const float gain = voice.state.mute ? 0.f : Unit(voice.state.volume) * voice.scale * listenerVolume_;

  const size_t frames = out.size() / channels_;
  const size_t last = samples.size() - 1;
  double position = voice.position;
  for (size_t f = 0; f < frames; ++f) {
    if (position >= length) {
      if (!loop) {
        voice.position = position;
        return false;
      }
      position = std::fmod(position, length);
    }
    const size_t i = static_cast<size_t>(position);
    const float a = samples[i];
    const float b = i < last ? samples[i + 1] : (loop ? samples[0] : a);
    const float value = gain * (a + (b - a) * static_cast<float>(position - static_cast<double>(i)));
    float* frame = out.data() + f * channels_;
    for (int c = 0; c < channels_; ++c) frame[c] += value;
    position += step;
  }
  voice.position = position;
  return loop || position < length;
}

void AudioMixer::Mix(std::span<float> out) {
  {
    std::lock_guard lock(mutex_);
    applying_.swap(pending_);
  }
  for (const Command& c : applying_) Apply(c);
  applying_.clear();

  std::fill(out.begin(), out.end(), 0.f);
  std::erase_if(voices_, [&](Voice& v) { return !MixVoice(v, out); });
  for (float& s : out) s = std::clamp(s, -1.f, 1.f);
  activeVoices_.store(static_cast<int>(voices_.size()), std::memory_order_relaxed);
}

}  // namespace engine
