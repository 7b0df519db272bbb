#pragma once

#include <string>

#include "engine/content/Asset.h"

namespace engine {

// A video of the content (kind "video"). A clip with a file plays that file (VideoDecoder); one
// without stands in for a video by its length alone.
class VideoClip : public Asset {
 public:
  // Content fields (keys as named):
  float length = 0;  // "length": seconds, needed; a clip with a file takes the file's own length
  std::string file;  // "file": a video file of the content pack (WebM, MP4), relative to its root; none by default
  std::string url;  // "url": the address this record describes, for players given a URL; none by default
  bool fails = false;  // "fails": opening it fails (for tests); false by default
};

}  // namespace engine
