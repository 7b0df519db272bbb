#pragma once

#include <string>
#include <string_view>

namespace engine {

// What a layer of an animator is playing.
struct AnimatorStateInfo {
  std::string name;
  int nameHash = 0;
  // Seconds played over the length: the whole part counts finished loops. It keeps growing past 1
  // while a non-looping state holds its last pose.
  float normalizedTime = 0;
  float length = 0;  // seconds
  bool loop = false;
  float speed = 1;  // the state's own speed

  bool IsName(std::string_view stateName) const { return !name.empty() && name == stateName; }
};

}  // namespace engine
