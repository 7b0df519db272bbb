#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioSource, "AudioSource");

namespace {
// Ends are compared with this slack so that a frame-stepped clock lands on a clip's length.
constexpr double kSlack = 1e-6;
}  // namespace

void AudioSource::VisitFields(FieldVisitor& v) {
  v.Field("clip", clip);
  v.Field("volume", volume);
  v.Field("pitch", pitch);
  v.Field("loop", loop);
  v.Field("mute", mute);
  v.Field("playOnEnable", playOnEnable);
}

void AudioSource::OnEnable() {
  GetWorld().System<AudioSystem>().Add(*this);
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
  Stop();
  if (auto* system = GetWorld().FindSystem<AudioSystem>()) system->Remove(*this);
}

bool AudioSource::CanPlay(const char* action) const {
  if (IsActiveAndEnabled()) return true;
  GetWorld().GetLog().Warningf("AudioSource on '{}': {} ignored, the source is disabled or inactive", Name(), action);
  return false;
}

void AudioSource::Play() {
  if (!CanPlay("Play")) return;
  AudioClip* c = clip.Get();
  if (!c) {
    GetWorld().GetLog().Warningf("AudioSource on '{}': Play without a clip", Name());
    return;
  }
  playing_ = true;
  paused_ = false;
  time_ = 0;
  startFrame_ = GetWorld().FrameCount();
  GetWorld().System<AudioSystem>().Record(
      {c->Name(), Owner().Name(), volume, false, loop, mute, GetWorld().FrameCount()});
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    GetWorld().GetLog().Warningf("AudioSource on '{}': PlayOneShot without a clip", Name());
    return;
  }
  oneShots_.push_back({oneShot->length, GetWorld().FrameCount()});
  GetWorld().System<AudioSystem>().Record(
      {oneShot->Name(), Owner().Name(), volume * volumeScale, true, false, mute, GetWorld().FrameCount()});
}

void AudioSource::Stop() {
  playing_ = false;
  paused_ = false;
  time_ = 0;
  oneShots_.clear();
}

void AudioSource::Pause() {
  if (IsPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

bool AudioSource::IsPlaying() const { return !paused_ && (playing_ || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  const double length = clip ? clip->length : 0;
  time_ = std::isfinite(seconds) ? std::clamp(static_cast<double>(seconds), 0.0, length) : 0.0;
}

float AudioSource::AudibleVolume() const {
  if (mute) return 0;
  auto* system = GetWorld().FindSystem<AudioSystem>();
  return volume * (system ? system->ListenerVolume() : 1.f);
}

void AudioSource::Advance(double seconds) {
  if (paused_ || seconds <= 0) return;
  const int64_t frame = GetWorld().FrameCount();
  const double played = seconds * std::fabs(pitch);
  if (playing_ && startFrame_ != frame) {
    const double length = clip ? clip->length : 0;
    time_ += played;
    if (time_ + kSlack >= length) {
      if (loop && length > 0) {
        time_ = std::fmod(time_, length);
        if (length - time_ <= kSlack) time_ = 0;
      } else {
        playing_ = false;
        time_ = 0;
      }
    }
  }
  for (Voice& v : oneShots_)
    if (v.startFrame != frame) v.remaining -= played;
  std::erase_if(oneShots_, [](const Voice& v) { return v.remaining <= kSlack; });
}

}  // namespace engine
