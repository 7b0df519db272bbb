#pragma once

#include <string>

#include "engine/content/Asset.h"

namespace engine {

// A sound of the content (kind "audio"). The headless runner decodes nothing: the length is what
// playback timing needs; a device output (SoundBank) decodes the file when the clip first plays.
class AudioClip : public Asset {
 public:
  // Content fields (keys as named):
  float length = 0;  // "length": seconds, needed (0, logged, when missing)
  std::string file;  // "file": a WAV file of the content pack, relative to its root; none (silent) by default
};

}  // namespace engine
