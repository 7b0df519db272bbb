#pragma once

#include <string>
#include <utility>

#include "engine/core/FieldVisitor.h"

// One sound entry of a scene object: the clip name given to the scene's sound player, whether it
// loops and its volume.
struct AudioClipMetadata {
  // Content fields (keys as named):
  std::string key;  // the clip's name in the scene's sound player
  bool loop = false;  // plays on until stopped
  float volume = 1;  // 0..1

  AudioClipMetadata() = default;
  AudioClipMetadata(std::string key_, bool loop_, float volume_) : key(std::move(key_)), loop(loop_), volume(volume_) {}

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, key);
    ENGINE_FIELD(v, loop);
    ENGINE_FIELD(v, volume);
  }
};
