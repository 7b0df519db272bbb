#pragma once

#include <string>

#include "engine/core/Ref.h"

namespace engine {
class AudioClip;
class FieldVisitor;
}

namespace Core::Systems {

// One keyed clip of a music library.
struct IAudioClip {
  // Content fields (keys as named):
  std::string key;  // the name the clip is played by; the first entry with a key wins
  engine::Ref<engine::AudioClip> clip;  // the sound played
  float volume = 0.85f;  // 0..1 for its one-shots; the player sets it to 0 while muted and back to 0.85

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Core::Systems
