#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}

// The one music player of the run: made from "Prefabs/BackgroundSoundPlayer" on first use, kept
// across scene changes. A second player removes its own player component and leaves the first in
// place.
class BackGroundSoundPlayer : public engine::Component {
 public:
  static constexpr const char* RESOURCE = "Prefabs/BackgroundSoundPlayer";

  void OnCreate() override;
  void OnDestroy() override;

  // The player, made on first use (a bare object with a looping source when the template is missing).
  static BackGroundSoundPlayer* Instance();
  // Its audio source; none while there is no player.
  static engine::AudioSource* Source();

  // A different clip replaces the one playing and starts; the same clip plays on. Then the volume.
  void setClip(engine::AudioClip* clip, float volume);

 private:
  engine::Ref<engine::AudioSource> source_;
};
