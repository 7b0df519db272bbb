#pragma once

#include <string>

#include "engine/content/Asset.h"

namespace engine {

// A video of the content (kind "video"): {"path", "name", "length": seconds, "url": optional address
// this record describes, "fails": true when opening it must fail, "file": ignored}. Nothing is decoded.
class VideoClip : public Asset {
 public:
  float length = 0;  // seconds
  std::string url;
  bool fails = false;
};

}  // namespace engine
