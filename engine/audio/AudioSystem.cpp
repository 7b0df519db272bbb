/*
 * Keeps the world's audio sources advancing and mirrors what they do into an attached mixer. Each
 * frame pushes every ticked source's state, while plays, stops and seeks go out through the Send
 * methods, which do nothing without a mixer. mixer_ and bank_ are set and cleared together, so
 * checking mixer_ alone is enough before using bank_. The mixer knows a source by its instance id.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundBank.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"

namespace engine {

AudioClip* AudioSystem::FindClip(std::string_view name) const {
  // A bundle that has the name but gives no AudioClip, through another asset kind or a failed
  // build, does not end the search.
  for (const auto& bundle : world_.GetContent().Bundles())
    if (bundle->Contains(name))
      if (auto* clip = bundle->Load<AudioClip>(name)) return clip;
  world_.GetLog().Warningf("No audio clip '{}' in the loaded bundles", name);
  return nullptr;
}

void AudioSystem::SetListenerVolume(float volume) {
  // std::clamp would let NaN through, so non-finite values become 1 first; 1.5 also becomes 1, and
  // -0.2 becomes 0.
  listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
  if (mixer_) mixer_->SetListenerVolume(listenerVolume_);
}

AudioSystem::~AudioSystem() {
  if (mixer_) mixer_->attachedTo_ = nullptr;
}

void AudioSystem::AttachOutput(AudioMixer* mixer, SoundBank* bank) {
  if (mixer_) mixer_->attachedTo_ = nullptr;
  mixer_ = mixer && bank ? mixer : nullptr;
  bank_ = mixer_ ? bank : nullptr;
  if (!mixer_) return;
  // A mixer belongs to one system at a time. The former owner detaches through its own
  // AttachOutput, which nulls attachedTo_, so this must come before the pointer is set below.
  if (mixer_->attachedTo_ && mixer_->attachedTo_ != this) mixer_->attachedTo_->AttachOutput(nullptr, nullptr);
  mixer_->attachedTo_ = this;
  mixer_->SetListenerVolume(listenerVolume_);
  sources_.AdvanceAll([this](AudioSource& s) {
    SendState(s);
    // Only a running main clip joins, at its current time; one-shots started before are not sent
    // again.
    if (s.MainRunning() && s.clip) mixer_->PlayMain(s.InstanceId(), bank_->Get(*s.clip, world_), s.Time());
  });
}

void AudioSystem::SendState(AudioSource& source) {
  if (mixer_) mixer_->SetSource(source.InstanceId(), source.MixerState());
}

void AudioSystem::SendMain(AudioSource& source, const AudioClip& clip) {
  if (!mixer_) return;
  SendState(source);
  mixer_->PlayMain(source.InstanceId(), bank_->Get(clip, world_));
}

void AudioSystem::SendOneShot(AudioSource& source, const AudioClip& clip, float volumeScale) {
  if (!mixer_) return;
  SendState(source);
  mixer_->PlayOneShot(source.InstanceId(), bank_->Get(clip, world_), volumeScale);
}

void AudioSystem::SendStop(AudioSource& source) {
  if (mixer_) mixer_->Stop(source.InstanceId());
}

void AudioSystem::SendSeek(AudioSource& source, double seconds) {
  if (mixer_) mixer_->Seek(source.InstanceId(), seconds);
}

int AudioSystem::CountPlays(std::string_view clip) const {
  return static_cast<int>(
      std::count_if(plays_.begin(), plays_.end(), [&](const AudioPlay& p) { return p.clip == clip; }));
}

void AudioSystem::Record(AudioPlay play) {
  plays_.push_back(std::move(play));
  if (plays_.size() > kMaxPlays) plays_.pop_front();
}

void AudioSystem::Add(AudioSource& source) { sources_.Add(source); }

void AudioSystem::Remove(AudioSource& source) {
  sources_.Remove(source);
  if (mixer_) mixer_->Forget(source.InstanceId());
}

void AudioSystem::OnFrame() {
  const double dt = world_.UnscaledDeltaTime();
  sources_.AdvanceAll([this, dt](AudioSource& s) {
    s.Advance(dt);
    SendState(s);
  });
}

void AudioSystem::OnComponentDestroyed(Component& component) {
  sources_.Forget(component);
  // Components of other types arrive here too, so the cast limits the mixer call to audio sources.
  if (mixer_ && dynamic_cast<AudioSource*>(&component)) mixer_->Forget(component.InstanceId());
}

void AudioSystem::OnComponentsDestroyed(std::span<Component* const> components) { sources_.Forget(components); }

}  // namespace engine
