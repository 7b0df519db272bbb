#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"

namespace engine {

AudioClip* AudioSystem::FindClip(std::string_view name) const {
  for (const auto& bundle : world_.GetContent().Bundles())
    if (bundle->Contains(name))
      if (auto* clip = bundle->Load<AudioClip>(name)) return clip;
  world_.GetLog().Warningf("No audio clip '{}' in the loaded bundles", name);
  return nullptr;
}

void AudioSystem::SetListenerVolume(float volume) {
  listenerVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f;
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

void AudioSystem::Remove(AudioSource& source) { sources_.Remove(source); }

void AudioSystem::OnFrame() {
  const double dt = world_.UnscaledDeltaTime();
  sources_.AdvanceAll([dt](AudioSource& s) { s.Advance(dt); });
}

void AudioSystem::OnComponentDestroyed(Component& component) { sources_.Forget(component); }

void AudioSystem::OnComponentsDestroyed(std::span<Component* const> components) { sources_.Forget(components); }

}  // namespace engine
