/*
 * Keeps a game-side account of what a source plays, apart from the mixer's voices: main_ tracks
 * the main clip and oneShots_ counts down the rest. Each action changes this account first and
 * then tells the AudioSystem, which reads the source's current state. Advance moves the account on
 * by time alone, so IsPlaying works without a mixer making sound.
 */
#include "engine/audio/AudioSource.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_TYPE(AudioSource, "AudioSource");

void AudioSource::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, clip);
  ENGINE_FIELD(v, volume);
  ENGINE_FIELD(v, pitch);
  ENGINE_FIELD(v, loop);
  ENGINE_FIELD(v, mute);
  ENGINE_FIELD(v, playOnEnable);
}

void AudioSource::OnEnable() {
  // Joins the system before Play, which sends and records through it.
  GetWorld().System<AudioSystem>().Add(*this);
  if (playOnEnable && clip) Play();
}

void AudioSource::OnDisable() {
  // Stops while still registered, so the voices end before the system lets go of the source.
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
  main_.Restart(GetWorld().FrameCount());
  GetWorld().System<AudioSystem>().SendMain(*this, *c);
  GetWorld().System<AudioSystem>().Record(
      {c->Name(), Owner().Name(), volume, false, loop, mute, GetWorld().FrameCount()});
}

void AudioSource::PlayOneShot(AudioClip* oneShot, float volumeScale) {
  if (!CanPlay("PlayOneShot")) return;
  if (!oneShot) {
    GetWorld().GetLog().Warningf("AudioSource on '{}': PlayOneShot without a clip", Name());
    return;
  }
  // Holds the clip's length at pitch 1, as Advance applies the pitch later; a pitch change thus
  // affects the sound's remaining part too. The frame number lets Advance leave out the frame it
  // started in.
  oneShots_.push_back({oneShot->length, GetWorld().FrameCount()});
  GetWorld().System<AudioSystem>().SendOneShot(*this, *oneShot, volumeScale);
  GetWorld().System<AudioSystem>().Record(
      {oneShot->Name(), Owner().Name(), volume * volumeScale, true, false, mute, GetWorld().FrameCount()});
}

void AudioSource::Stop() {
  main_.Stop();
  oneShots_.clear();
  if (auto* system = GetWorld().FindSystem<AudioSystem>()) system->SendStop(*this);
}

void AudioSource::Pause() {
  // Skips a source with nothing sounding, so an idle one does not become paused.
  if (!IsPlaying()) return;
  main_.Pause();
  GetWorld().System<AudioSystem>().SendState(*this);
}

void AudioSource::UnPause() {
  main_.Resume();
  if (auto* system = GetWorld().FindSystem<AudioSystem>()) system->SendState(*this);
}

// The main clock's pause covers the whole source, so one-shots waiting behind it do not count as
// playing.
bool AudioSource::IsPlaying() const { return !main_.Paused() && (main_.Running() || !oneShots_.empty()); }

void AudioSource::SetTime(float seconds) {
  main_.SetTime(seconds, clip ? clip->length : 0);
  // Sends the clock's time rather than the argument, so the mixer goes to the place the clock
  // settled on.
  if (auto* system = GetWorld().FindSystem<AudioSystem>()) system->SendSeek(*this, main_.Time());
}

float AudioSource::AudibleVolume() const {
  if (mute) return 0;
  auto* system = GetWorld().FindSystem<AudioSystem>();
  return volume * (system ? system->ListenerVolume() : 1.f);
}

void AudioSource::Advance(double seconds) {
  if (main_.Paused() || seconds <= 0) return;
  const int64_t frame = GetWorld().FrameCount();
  const double rate = std::fabs(pitch);
  // A main clip that plays out returns to its beginning.
  if (main_.Advance(seconds, rate, frame, clip ? clip->length : 0, loop) && !main_.Running()) main_.Stop();
  // Clip seconds used up: 0.1 s at pitch 2 takes 0.2 from each one-shot, and pitch 0 takes
  // nothing, so they stay.
  const double played = seconds * rate;
  for (Voice& v : oneShots_)
    if (v.startFrame != frame) v.remaining -= played;
  // The slack ends a sound whose remainder is only a rounding leftover, instead of keeping it one
  // frame more.
  std::erase_if(oneShots_, [](const Voice& v) { return v.remaining <= PlaybackClock::kEndSlack; });
}

}  // namespace engine
