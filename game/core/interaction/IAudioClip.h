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
  std::string key;
  engine::Ref<engine::AudioClip> clip;
  float volume = 0.85f;

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Core::Systems
