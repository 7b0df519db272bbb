#pragma once

#include <string>

#include "engine/core/FieldVisitor.h"

// One sound of a cupboard's state, played on the cupboard's own source.
struct AudioObject {
  // Content fields (keys as named):
  std::string Key;     // the clip's name in the scene's sound player; "": no sound
  bool loop = false;   // plays on until the next state's sound
  float volume = 1;    // 0..1

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, Key);
    ENGINE_FIELD(v, loop);
    ENGINE_FIELD(v, volume);
  }
};
