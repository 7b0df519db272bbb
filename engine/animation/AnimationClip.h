#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace engine {

class Log;

// A method called by name on the animated object's components when playback passes its time.
struct AnimationEvent {
  float time = 0;  // seconds from the clip's start
  std::string function;
  std::string text;  // the "string" argument
  float number = 0;  // the "float" argument
  int integer = 0;   // the "int" argument
};

// An animation clip of the content (kind "clip"): only what playback timing needs, since nothing
// is drawn from its curves. Record: {"length": seconds, "loop": bool, "events": [{"time", "function",
// "string" | "float" | "int"}]}.
class AnimationClip : public Asset {
 public:
  float length = 1;
  bool loop = false;
  std::vector<AnimationEvent> events;  // sorted by time
};

// Reads a clip length: positive seconds, else def (logged).
float ReadClipLength(const nlohmann::json& record, float def, Log& log, const std::string& label);
// Reads an "events" list, keeping well-formed events inside [0, length], sorted by time; the rest
// are logged and skipped.
std::vector<AnimationEvent> ReadAnimationEvents(const nlohmann::json& list, float length, Log& log,
                                                const std::string& label);

}  // namespace engine
