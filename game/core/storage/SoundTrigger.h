#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

// Plays a clip once on the sound source of its own object, when an animation event or a control
// asks for it (message "PlaySoundClip" with the clip as its object).
class SoundTrigger : public engine::Component {
 public:
  engine::Ref<engine::AudioSource> player;

  void OnCreate() override;
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void PlaySoundClip(engine::AudioClip* clip);
};
