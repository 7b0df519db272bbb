#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/content/Asset.h"

namespace engine {

class Log;
class World;

// The stable id of a state or parameter name (32-bit FNV-1a), the same in every run.
int AnimatorHash(std::string_view name);

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorParameter {
  std::string name;
  int hash = 0;
  AnimatorParameterType type = AnimatorParameterType::Float;
  float defaultFloat = 0;
  int defaultInt = 0;
  bool defaultBool = false;
};

enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
  int parameter = 0;  // index into the controller's parameters
  AnimatorConditionMode mode = AnimatorConditionMode::If;
  float threshold = 0;
};

struct AnimatorState {
  std::string name;
  int hash = 0;
  float length = 1;  // seconds; a state without a clip lasts one second
  bool loop = false;
  float speed = 1;
  std::vector<AnimationEvent> events;  // sorted by time
};

struct AnimatorTransition {
  int from = -1;  // state index; -1 for "Any"
  int to = 0;
  std::vector<AnimatorCondition> conditions;
  bool hasExitTime = false;
  float exitTime = 1;                // normalized time of the source state
  float offset = 0;                  // normalized time the target state starts at
  bool canTransitionToSelf = false;  // "Any" transitions only
};

struct AnimatorLayer {
  std::string name;
  float weight = 1;
  int defaultState = 0;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;  // "Any" transitions are tried first, then in file order

  int FindState(int hash) const;  // -1 when absent
};

// A state machine description of the content (kind "controller"), shared by every animator that
// plays it. Record (inline, or in the content JSON file named by "file"):
//   "parameters": [{"name", "type": "float"|"int"|"bool"|"trigger", "default"}],
//   "layers": [{"name", "weight" (1 for the base layer, 0 for the others when absent),
//     "default": state name (the first state when absent),
//     "states": [{"name", "length", "loop", "speed", "clip": clip asset path or name, "events": [...]}],
//     "transitions": [{"from": state name or "Any", "to", "conditions": [{"parameter",
//       "mode": "if"|"ifNot"|"greater"|"less"|"equals"|"notEqual", "threshold"}],
//       "hasExitTime", "exitTime", "offset", "canTransitionToSelf"}]}]
// A state naming a clip takes the clip's length, loop flag and events unless it gives its own.
// Transitions change state at once ("duration" is not modelled). Broken entries are logged and skipped.
class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorLayer> layers;

  int FindParameter(int hash) const;  // -1 when absent
  int FindLayer(std::string_view name) const;

  // Builds the controller from a record; never fails, skipping what is malformed.
  void Read(const nlohmann::json& record, World& world, const std::string& label);
};

}  // namespace engine
