#pragma once

#include "engine/content/Asset.h"

namespace engine {

// A sound of the content (kind "audio"): {"path", "name", "length": seconds, "file": ignored}.
// Nothing is decoded; the length is what playback timing needs.
class AudioClip : public Asset {
 public:
  float length = 0;  // seconds
};

}  // namespace engine
