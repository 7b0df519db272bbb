#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
}

// A scene's background music: on creation hands its clip and volume to the run's music player, so
// the music changes only where the clip does.
class BackgroundSound_ : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::AudioClip> backgroundSoundClip;  // the scene's music; none: silence
  float volume = 1;  // 0..1; default 1

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
};
