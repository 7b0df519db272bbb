/*
 * Turns a JSON controller record into the parameters, layers, states and transitions that
 * animators play, and finds them again by hash or name. LoadController chooses between the record
 * itself and the JSON file it names, and passes the result to Read. Read fills the parameters
 * before the layers, and each layer its states before its transitions, because conditions and
 * transitions hold plain indices into those lists. Entries are only appended, so an index stays
 * valid once stored. A dropped entry is logged under a label telling where it sits, and reading
 * goes on with the next one.
 */
#include "engine/animation/AnimatorController.h"

#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

#include "engine/content/AssetKinds.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"

namespace engine {

// Unsigned arithmetic is needed here: the product overflows on nearly every step and must wrap
// modulo 2^32. The final cast can give a negative number, so a negative hash is an ordinary id and
// must not be used to mean "none".
int AnimatorHash(std::string_view name) {
  uint32_t h = 2166136261u;
  // Bytes are taken as unsigned. A signed char would sign-extend, turning 0xE9 into 0xFFFFFFE9 and
  // giving non-ASCII names other ids on some platforms.
  for (unsigned char c : name) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

// Compares hashes only, so two names with the same hash cannot be told apart. ReadState refuses a
// second state with a known hash, which leaves at most one match in a layer it filled.
int AnimatorLayer::FindState(int hash) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].hash == hash) return static_cast<int>(i);
  return -1;
}

int AnimatorController::FindParameter(int hash) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].hash == hash) return static_cast<int>(i);
  return -1;
}

// Compares the names themselves, as layers carry no hash. Repeated layer names are not refused
// when reading, so the first one is found.
int AnimatorController::FindLayer(std::string_view name) const {
  for (size_t i = 0; i < layers.size(); ++i)
    if (layers[i].name == name) return static_cast<int>(i);
  return -1;
}

namespace {

// Returns a reference, either into obj, which must then outlive its use, or to the shared empty
// list, which is static so that the reference stays valid. An absent key is normal and silent; a
// value of the wrong type is logged and treated as empty.
const nlohmann::json& ListAt(const nlohmann::json& obj, const char* key, Log& log, const std::string& label) {
  static const nlohmann::json empty = nlohmann::json::array();
  auto it = obj.find(key);
  if (it == obj.end()) return empty;
  if (!it->is_array()) {
    log.Warningf("{}: \"{}\" must be a list; ignored", label, key);
    return empty;
  }
  return *it;
}

// The match is exact and case-sensitive. On false, out keeps the value it had.
bool ReadParameterType(const std::string& text, AnimatorParameterType& out) {
  if (text == "float")
    out = AnimatorParameterType::Float;
  else if (text == "int")
    out = AnimatorParameterType::Int;
  else if (text == "bool")
    out = AnimatorParameterType::Bool;
  else if (text == "trigger")
    out = AnimatorParameterType::Trigger;
  else
    return false;
  return true;
}

bool ReadConditionMode(const std::string& text, AnimatorConditionMode& out) {
  if (text == "if")
    out = AnimatorConditionMode::If;
  else if (text == "ifNot")
    out = AnimatorConditionMode::IfNot;
  else if (text == "greater")
    out = AnimatorConditionMode::Greater;
  else if (text == "less")
    out = AnimatorConditionMode::Less;
  else if (text == "equals")
    out = AnimatorConditionMode::Equals;
  else if (text == "notEqual")
    out = AnimatorConditionMode::NotEqual;
  else
    return false;
  return true;
}

// Whether a condition mode makes sense for a parameter type.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (type) {
    // A trigger can only be tested for being set; "ifNot" is refused.
    case AnimatorParameterType::Trigger:
      return mode == AnimatorConditionMode::If;
    case AnimatorParameterType::Bool:
      return mode == AnimatorConditionMode::If || mode == AnimatorConditionMode::IfNot;
    // Equality is refused for floats, since rounding makes an exact match unreliable.
    case AnimatorParameterType::Float:
      return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less;
    case AnimatorParameterType::Int:
      return mode == AnimatorConditionMode::Greater || mode == AnimatorConditionMode::Less ||
             mode == AnimatorConditionMode::Equals || mode == AnimatorConditionMode::NotEqual;
  }
  return false;
}

void ReadParameters(AnimatorController& c, const nlohmann::json& record, Log& log, const std::string& label) {
  const auto& list = ListAt(record, "parameters", log, label);
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& p = list[i];
    AnimatorParameter param;
    param.name = GetString(p, "name", "");
    std::string type = GetString(p, "type", "");
    if (param.name.empty() || !ReadParameterType(type, param.type)) {
      log.Warningf("{}: parameter {} needs a \"name\" and a \"type\" (float, int, bool or trigger); skipped", label, i);
      continue;
    }
    param.hash = AnimatorHash(param.name);
    // Compared by hash, so a different name that collides with an earlier one is refused too. Both
    // could not be addressed through FindParameter.
    if (c.FindParameter(param.hash) >= 0) {
      log.Warningf("{}: parameter '{}' appears twice; the first is kept", label, param.name);
      continue;
    }
    // The one "default" key is read into all three fields whatever the declared type, so the field
    // for that type is filled without a switch.
    param.defaultFloat = GetFloat(p, "default", 0);
    param.defaultInt = GetInt(p, "default", 0);
    param.defaultBool = GetBool(p, "default", false);
    c.parameters.push_back(std::move(param));
  }
}

// Appends one state to the layer, or nothing when the name is missing or already taken. Problems
// with the clip or the speed are logged but keep the state, so that transitions naming it still
// resolve.
void ReadState(AnimatorLayer& layer, const nlohmann::json& s, World& world, const std::string& where) {
  Log& log = world.GetLog();
  AnimatorState state;
  state.name = GetString(s, "name", "");
  if (state.name.empty()) {
    log.Warningf("{}: a state needs a \"name\"; skipped", where);
    return;
  }
  state.hash = AnimatorHash(state.name);
  if (layer.FindState(state.hash) >= 0) {
    log.Warningf("{}: state '{}' appears twice; the first is kept", where, state.name);
    return;
  }
  const std::string label = where + " state '" + state.name + "'";
  const AnimationClip* clip = nullptr;
  if (std::string clipName = GetString(s, "clip", ""); !clipName.empty()) {
    clip = world.GetContent().FindAsset<AnimationClip>(clipName);
    if (!clip) log.Warningf("{}: clip '{}' not found", label, clipName);
  }
  // The length must be settled before the events, which are read against it. A clip that was not
  // found counts as no clip: the fallback length is 1 and looping is off by default.
  state.length = ReadClipLength(s, clip ? clip->length : 1, log, label);
  state.loop = GetBool(s, "loop", clip && clip->loop);
  state.speed = GetFloat(s, "speed", 1);
  // Written as a negated comparison so that NaN, which fails every comparison, is caught along
  // with negative values; isfinite catches infinity. A speed of 0 is accepted.
  if (!(state.speed >= 0) || !std::isfinite(state.speed)) {
    log.Warningf("{}: speed must be 0 or more; 1 is used", label);
    state.speed = 1;
  }
  // The presence of the key decides, not its content: an empty "events" list silences the clip's
  // events.
  if (auto it = s.find("events"); it != s.end())
    state.events = ReadAnimationEvents(*it, state.length, log, label);
  else if (clip)
    state.events = clip->events;
  layer.states.push_back(std::move(state));
}

// Resolves a state name of the layer; -1 (logged) when absent.
int StateIndex(const AnimatorLayer& layer, const std::string& name, Log& log, const std::string& where) {
  int index = layer.FindState(AnimatorHash(name));
  if (index < 0) log.Warningf("{}: no state '{}'", where, name);
  return index;
}

// Fills out field by field, so after a false return it may be half written and must be discarded,
// as ReadTransition does.
bool ReadCondition(const AnimatorController& c, const nlohmann::json& j, AnimatorCondition& out, Log& log,
                   const std::string& where) {
  std::string name = GetString(j, "parameter", "");
  out.parameter = c.FindParameter(AnimatorHash(name));
  if (out.parameter < 0) {
    log.Warningf("{}: condition on unknown parameter '{}'", where, name);
    return false;
  }
  const AnimatorParameter& p = c.parameters[out.parameter];
  // The fallback "if" fits only bools and triggers. A float or int condition without a mode is
  // therefore refused by ModeFits, and its transition is dropped.
  std::string mode = GetString(j, "mode", "if");
  if (!ReadConditionMode(mode, out.mode) || !ModeFits(out.mode, p.type)) {
    log.Warningf("{}: condition mode '{}' does not fit parameter '{}'", where, mode, name);
    return false;
  }
  out.threshold = GetFloat(j, "threshold", 0);
  return true;
}

void ReadTransition(const AnimatorController& c, AnimatorLayer& layer, const nlohmann::json& t, size_t index, Log& log,
                    const std::string& where) {
  const std::string label = where + " transition " + std::to_string(index);
  AnimatorTransition tr;
  std::string from = GetString(t, "from", "");
  // "Any" leaves from at -1. StateIndex also gives -1 for an unknown name, so the return below is
  // what keeps a misspelt source from becoming a transition out of every state.
  if (from != "Any") {
    tr.from = StateIndex(layer, from, log, label);
    if (tr.from < 0) return;
  }
  tr.to = StateIndex(layer, GetString(t, "to", ""), log, label);
  if (tr.to < 0) return;
  const auto& conditions = ListAt(t, "conditions", log, label);
  for (const auto& j : conditions) {
    AnimatorCondition cond;
    // A transition with a broken condition is dropped whole: firing it without the condition would be wrong.
    if (!ReadCondition(c, j, cond, log, label)) {
      log.Warningf("{}: skipped", label);
      return;
    }
    tr.conditions.push_back(cond);
  }
  tr.hasExitTime = GetBool(t, "hasExitTime", false);
  tr.exitTime = GetFloat(t, "exitTime", 1);
  // Negative values and NaN fall back without a log line. Values above 1 are kept: 2.5 means
  // halfway through the third loop of a looping state.
  if (!(tr.exitTime >= 0)) tr.exitTime = 1;
  tr.offset = GetFloat(t, "offset", 0);
  if (!(tr.offset >= 0)) tr.offset = 0;
  tr.canTransitionToSelf = GetBool(t, "canTransitionToSelf", false);
  // With neither conditions nor exit time it would fire on every frame.
  if (!tr.hasExitTime && tr.conditions.empty()) {
    log.Warningf("{}: has neither conditions nor an exit time; skipped", label);
    return;
  }
  layer.transitions.push_back(std::move(tr));
}

void ReadLayers(AnimatorController& c, const nlohmann::json& record, World& world, const std::string& label) {
  Log& log = world.GetLog();
  const auto& list = ListAt(record, "layers", log, label);
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& l = list[i];
    AnimatorLayer layer;
    // Here i is the position in the record. Once a layer has been skipped it runs ahead of the
    // layer's index in c.layers.
    layer.name = GetString(l, "name", i == 0 ? "Base Layer" : "Layer " + std::to_string(i));
    const std::string where = label + " layer '" + layer.name + "'";
    // fmax and fmin return the other operand when one is NaN, so a NaN weight becomes 0. Otherwise
    // this is a clamp: 1.5 gives 1 and -0.2 gives 0.
    layer.weight = std::fmin(1.f, std::fmax(0.f, GetFloat(l, "weight", i == 0 ? 1.f : 0.f)));
    // All states are read before any transition, so a transition may name a state that stands
    // later in the list.
    for (const auto& s : ListAt(l, "states", log, where)) ReadState(layer, s, world, where);
    // Skipping empty layers guarantees that defaultState is a valid index in each layer stored
    // here.
    if (layer.states.empty()) {
      log.Warningf("{}: has no states; skipped", where);
      continue;
    }
    // An unknown default gives -1 from StateIndex, which max raises to 0, the first state. Without
    // it the layer would start from an invalid index.
    if (std::string def = GetString(l, "default", ""); !def.empty())
      layer.defaultState = std::max(0, StateIndex(layer, def, log, where));
    const auto& transitions = ListAt(l, "transitions", log, where);
    for (size_t t = 0; t < transitions.size(); ++t) ReadTransition(c, layer, transitions[t], t, log, where);
    c.layers.push_back(std::move(layer));
  }
  if (c.layers.empty()) log.Warningf("{}: controller has no usable layer", label);
}

// Inline "layers" win over "file", and a record with neither is read as inline, so it gets the
// usual warnings. When the file cannot be read, the controller is still returned, with its
// identity from the record but no layers.
std::unique_ptr<Object> LoadController(AssetLoadContext& ctx) {
  auto controller = std::make_unique<AnimatorController>();
  SetIdentityFromRecord(*controller, ctx.record);
  if (ctx.record.contains("layers") || !ctx.record.contains("file")) {
    controller->Read(ctx.record, ctx.world, ctx.label);
  } else if (auto file = ctx.world.GetContent().ReadJsonFile(GetString(ctx.record, "file", "")); file) {
    controller->Read(*file, ctx.world, ctx.label);
  }
  return controller;
}

}  // namespace

void AnimatorController::Read(const nlohmann::json& record, World& world, const std::string& label) {
  // Cleared before the check below, so a record that is not an object leaves an empty controller
  // and not the previous content.
  parameters.clear();
  layers.clear();
  if (!record.is_object()) {
    world.GetLog().Warningf("{}: controller must be an object", label);
    return;
  }
  ReadParameters(*this, record, world.GetLog(), label);
  ReadLayers(*this, record, world, label);
}

ENGINE_REGISTER_ASSET_KIND(AnimatorController, "controller", LoadController);

}  // namespace engine
