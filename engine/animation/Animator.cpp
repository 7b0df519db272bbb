/*
 * Plays an AnimatorController's layers of states: callers set parameters or call Play, and Update
 * moves each layer's time on, sends the events passed and then takes at most one transition. Layer
 * states and parameter values are built lazily from the controller, on the first call or update
 * that finds built_ differing from it, and share its indexes. State notices and animation events
 * run handlers that can play another state or destroy the animator, so the playback methods check
 * a Ref to themselves, the build count and the layer's generation after such calls.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateListener.h"
#include "engine/animation/AnimatorSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_TYPE(Animator, "Animator");

namespace {

// Times are compared with this slack so that a frame-stepped clock lands on event and exit times
// written as round numbers (30 steps of 1/60 s reach 0.5 s, give or take rounding).
constexpr double kSlack = 1e-6;
// Bounds the loops walked in one update when a very short looping state meets a long frame.
constexpr double kMaxLoopsPerUpdate = 1000;

// Content lengths are positive; this guards states made in code.
double LengthOf(const AnimatorState& s) { return s.length > 0 ? s.length : 1e-6; }

// Appended rather than "#" + text: g++ 12 warns falsely (-Wrestrict) on that form when optimising.
std::string HashName(int hash) {
  std::string name = "#";
  name += std::to_string(hash);
  return name;
}

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

}  // namespace

int Animator::StringToHash(std::string_view name) { return AnimatorHash(name); }

void Animator::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, controller);
  ENGINE_FIELD(v, speed);
  ENGINE_FIELD(v, keepStateOnDisable);
}

void Animator::OnEnable() { GetWorld().System<AnimatorSystem>().Add(*this); }

void Animator::OnDisable() {
  if (auto* system = GetWorld().FindSystem<AnimatorSystem>()) system->Remove(*this);
  // With built_ dropped, the next use rebuilds, so states and parameters start again from their
  // defaults; keepStateOnDisable lets playback go on from where it stood.
  if (!keepStateOnDisable) built_.Reset();
}

void Animator::SetController(AnimatorController* c) {
  controller.Reset(c);
  // Makes the next use rebuild even when the same controller is given again, which restarts it.
  built_.Reset();
}

void Animator::Warn(const std::string& key, const std::string& line) {
  // Each key is logged once per animator, so a mistake repeated every frame leaves a single line.
  if (!warned_.insert(key).second) return;
  GetWorld().GetLog().Warningf("Animator on '{}': {}", Name(), line);
}

// Replaces all layer states and parameter values, in the controller's own order, so that one index
// serves both sides. Raising builds_ tells playback methods further up the call stack that the
// indexes and references they hold are out of date.
void Animator::Rebuild() {
  AnimatorController* c = controller.Get();
  built_.Reset(c);
  ++builds_;
  layers_.clear();
  values_.clear();
  if (!c) return;
  for (const AnimatorLayer& l : c->layers) {
    LayerState s;
    s.state = l.defaultState;
    // The first layer has full weight whatever its record says.
    s.weight = layers_.empty() ? 1 : l.weight;
    layers_.push_back(s);
  }
  for (const AnimatorParameter& p : c->parameters) {
    ParameterValue v;
    v.f = p.defaultFloat;
    v.i = p.defaultInt;
    // A trigger starts unset even if its record gives a true default.
    v.b = p.type != AnimatorParameterType::Trigger && p.defaultBool;
    values_.push_back(v);
  }
}

// The gate before any use of built_ or layers_: brings them up to date with the controller, and
// returns false if there is none. The warning key is shared, so only the first refused action is
// named in the log.
bool Animator::Ready(const char* action) {
  if (controller.Get() != built_.Get()) Rebuild();
  if (!built_) {
    Warn("controller", std::string("has no controller; ") + action + " ignored");
    return false;
  }
  return true;
}

// Gives an index valid in both built_->parameters and values_, or -1 after a warning. The type
// must match exactly: SetFloat on an int parameter is ignored, not converted. The overloads that
// take a hash pass an empty name, and their warnings show "#" and the number instead.
int Animator::Parameter(int hash, std::string_view name, AnimatorParameterType wanted, const char* action) {
  if (!Ready(action)) return -1;
  const std::string shown = name.empty() ? HashName(hash) : std::string(name);
  int index = built_->FindParameter(hash);
  if (index < 0) {
    Warn("param:" + shown, "no parameter '" + shown + "'; " + action + " ignored");
    return -1;
  }
  if (built_->parameters[index].type != wanted) {
    Warn("type:" + shown, "parameter '" + shown + "' is a " + TypeName(built_->parameters[index].type) + ", not a " +
                              TypeName(wanted) + "; " + action + " ignored");
    return -1;
  }
  return index;
}

// Returns the layer itself when it exists, else -1. It goes through Ready first, so the range is
// checked against the present controller.
int Animator::ResolveLayer(int layer, const char* action) {
  if (!Ready(action)) return -1;
  if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
    Warn("layer:" + std::to_string(layer), "no layer " + std::to_string(layer) + "; " + action + " ignored");
    return -1;
  }
  return layer;
}

// --- Parameters -------------------------------------------------------------------------------

constexpr auto kTrigger = AnimatorParameterType::Trigger;
constexpr auto kBool = AnimatorParameterType::Bool;
constexpr auto kFloat = AnimatorParameterType::Float;
constexpr auto kInt = AnimatorParameterType::Int;

// The trigger is a stored flag: it stays set from one update to the next until a transition with a
// condition on it is taken, or ResetTrigger clears it.
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(AnimatorHash(name), name, kTrigger, "SetTrigger"); i >= 0) values_[i].b = true;
}
void Animator::SetTrigger(int hash) {
  if (int i = Parameter(hash, {}, kTrigger, "SetTrigger"); i >= 0) values_[i].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(AnimatorHash(name), name, kTrigger, "ResetTrigger"); i >= 0) values_[i].b = false;
}
void Animator::ResetTrigger(int hash) {
  if (int i = Parameter(hash, {}, kTrigger, "ResetTrigger"); i >= 0) values_[i].b = false;
}
// Looks at the trigger without using it up.
bool Animator::IsTriggerSet(std::string_view name) {
  int i = Parameter(AnimatorHash(name), name, kTrigger, "IsTriggerSet");
  return i >= 0 && values_[i].b;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(AnimatorHash(name), name, kBool, "SetBool"); i >= 0) values_[i].b = value;
}
void Animator::SetBool(int hash, bool value) {
  if (int i = Parameter(hash, {}, kBool, "SetBool"); i >= 0) values_[i].b = value;
}
bool Animator::GetBool(std::string_view name) {
  int i = Parameter(AnimatorHash(name), name, kBool, "GetBool");
  return i >= 0 && values_[i].b;
}
bool Animator::GetBool(int hash) {
  int i = Parameter(hash, {}, kBool, "GetBool");
  return i >= 0 && values_[i].b;
}
void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(AnimatorHash(name), name, kFloat, "SetFloat"); i >= 0) values_[i].f = value;
}
void Animator::SetFloat(int hash, float value) {
  if (int i = Parameter(hash, {}, kFloat, "SetFloat"); i >= 0) values_[i].f = value;
}
// Returns 0 for a missing parameter as well as for a stored zero; HasParameter tells the two
// apart.
float Animator::GetFloat(std::string_view name) {
  int i = Parameter(AnimatorHash(name), name, kFloat, "GetFloat");
  return i >= 0 ? values_[i].f : 0.f;
}
float Animator::GetFloat(int hash) {
  int i = Parameter(hash, {}, kFloat, "GetFloat");
  return i >= 0 ? values_[i].f : 0.f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(AnimatorHash(name), name, kInt, "SetInteger"); i >= 0) values_[i].i = value;
}
void Animator::SetInteger(int hash, int value) {
  if (int i = Parameter(hash, {}, kInt, "SetInteger"); i >= 0) values_[i].i = value;
}
int Animator::GetInteger(std::string_view name) {
  int i = Parameter(AnimatorHash(name), name, kInt, "GetInteger");
  return i >= 0 ? values_[i].i : 0;
}
int Animator::GetInteger(int hash) {
  int i = Parameter(hash, {}, kInt, "GetInteger");
  return i >= 0 ? values_[i].i : 0;
}

// Looks at the name alone, so a parameter of another type counts too, though a getter of the wrong
// type would refuse it. Ready is called for its rebuild; its result is covered by the test of
// built_.
bool Animator::HasParameter(std::string_view name) {
  Ready("HasParameter");
  return built_ && built_->FindParameter(AnimatorHash(name)) >= 0;
}

// --- Layers and states ------------------------------------------------------------------------

int Animator::LayerCount() {
  Ready("LayerCount");
  return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view layerName) {
  if (!Ready("GetLayerIndex")) return -1;
  return built_->FindLayer(layerName);
}

void Animator::SetLayerWeight(int layer, float weight) {
  // Refuses a missing layer (-1, with a warning) and also layer 0, silently, which keeps the base
  // layer at the weight of 1 set by Rebuild.
  if (ResolveLayer(layer, "SetLayerWeight") <= 0) return;
  // The finite test comes first because clamp would pass NaN through; infinity becomes 0 too, not
  // 1.
  layers_[layer].weight = std::isfinite(weight) ? std::clamp(weight, 0.f, 1.f) : 0.f;
}

float Animator::GetLayerWeight(int layer) {
  if (ResolveLayer(layer, "GetLayerWeight") < 0) return 0;
  return layers_[layer].weight;
}

bool Animator::HasState(std::string_view stateName, int layer) { return HasState(AnimatorHash(stateName), layer); }

// A negative layer searches all of them. A layer past the end is simply false, without a warning.
bool Animator::HasState(int stateHash, int layer) {
  if (!Ready("HasState")) return false;
  for (int i = 0; i < static_cast<int>(layers_.size()); ++i)
    if ((layer < 0 || layer == i) && built_->layers[i].FindState(stateHash) >= 0) return true;
  return false;
}

// Needs a layer index already checked and a built controller. Time is not wrapped at the end of a
// loop, so 3 s into a 2 s state gives a normalizedTime of 1.5: one full pass and half of the next.
AnimatorStateInfo Animator::InfoOf(int layer) const {
  AnimatorStateInfo info;
  const LayerState& l = layers_[layer];
  const AnimatorState& s = built_->layers[layer].states[l.state];
  info.name = s.name;
  info.nameHash = s.hash;
  info.length = s.length;
  info.loop = s.loop;
  info.speed = s.speed;
  info.normalizedTime = static_cast<float>(l.time / LengthOf(s));
  return info;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) {
  if (ResolveLayer(layer, "GetCurrentStateInfo") < 0) return {};
  return InfoOf(layer);
}

void Animator::Play(std::string_view stateName, int layer, std::optional<float> normalizedTime) {
  if (!Ready("Play")) return;
  int hash = AnimatorHash(stateName);
  // Checked here although the other overload checks again, so that the warning can show the name
  // and not only its hash.
  if (!HasState(hash, layer)) {
    std::string where = layer < 0 ? "" : " in layer " + std::to_string(layer);
    Warn("state:" + std::string(stateName) + where,
         "no state '" + std::string(stateName) + "'" + where + "; Play ignored");
    return;
  }
  Play(hash, layer, normalizedTime);
}

void Animator::Play(int stateHash, int layer, std::optional<float> normalizedTime) {
  if (!Ready("Play")) return;
  if (layer >= static_cast<int>(layers_.size())) {
    // Called only for its warning.
    ResolveLayer(layer, "Play");
    return;
  }
  int state = -1;
  // A negative layer picks the first layer that has the state, and layer becomes its index for the
  // code below.
  if (layer < 0) {
    for (int i = 0; i < static_cast<int>(layers_.size()) && state < 0; ++i)
      if ((state = built_->layers[i].FindState(stateHash)) >= 0) layer = i;
  } else {
    state = built_->layers[layer].FindState(stateHash);
  }
  if (state < 0) {
    Warn("state:" + HashName(stateHash), "no state " + HashName(stateHash) + "; Play ignored");
    return;
  }
  // Without a time, asking for the state already playing lets it run on, so Play may be called
  // every frame; an explicit time of 0 restarts it.
  if (!normalizedTime && layers_[layer].state == state && layers_[layer].entered) return;
  float start = normalizedTime && std::isfinite(*normalizedTime) ? std::max(0.f, *normalizedTime) : 0.f;
  // The start is a fraction of the state's length: 0.5 in a 4 s state begins at 2 s.
  SwitchState(layer, state, start * built_->layers[layer].states[state].length);
}

// --- Playback ---------------------------------------------------------------------------------

void Animator::NoteStateChange(int layer, bool entering, const AnimatorStateInfo& info) {
  // A handler may destroy this animator; the Ref then turns null, and no member may be touched
  // after that.
  Ref<Animator> self(this);
  (entering ? StateEntered : StateExited).Invoke(*this, info, layer);
  if (!self) return;
  // The listeners are gathered as Refs before the first is called, so one destroyed by an earlier
  // listener is skipped and changes to the object's components do not disturb the loop.
  std::vector<Ref<Component>> listeners;
  for (auto* l : Owner().GetComponents<AnimatorStateListener>()) listeners.emplace_back(dynamic_cast<Component*>(l));
  for (auto& ref : listeners) {
    auto* listener = dynamic_cast<AnimatorStateListener*>(ref.Get());
    if (!listener) continue;
    if (entering)
      listener->OnStateEnter(*this, info, layer);
    else
      listener->OnStateExit(*this, info, layer);
    if (!self) return;
  }
}

void Animator::Enter(int layer) {
  // Set before the notice, so that a handler calling Play for this same state without a time does
  // nothing instead of entering it again.
  layers_[layer].entered = true;
  NoteStateChange(layer, true, InfoOf(layer));
}

// Leaves the layer's state (notice first) and enters the new one, unless a notice handler already
// changed state or controller in the meantime.
void Animator::SwitchState(int layer, int state, double startTime) {
  Ref<Animator> self(this);
  const unsigned builds = builds_;
  // Raised before the exit notice so that a nested switch shows. From generation 4 this call makes
  // 5; an exit handler that calls Play makes 6 and enters its own state, and this call then finds
  // 6 instead of 5 and gives up.
  const unsigned generation = ++layers_[layer].generation;
  if (layers_[layer].entered) {
    AnimatorStateInfo old = InfoOf(layer);
    // Cleared before the notice, so a switch made by the handler does not send a second exit for
    // the same state.
    layers_[layer].entered = false;
    NoteStateChange(layer, false, old);
    if (!self || builds_ != builds || layers_[layer].generation != generation) return;
  }
  LayerState& l = layers_[layer];
  l.state = state;
  l.time = startTime;
  // Makes the next update count the start time itself as passed, without which an event at 0 s
  // would be missed.
  l.fresh = true;
  Enter(layer);
}

// All conditions must hold, so an empty list holds at once.
bool Animator::ConditionsHold(const std::vector<AnimatorCondition>& conditions) const {
  for (const AnimatorCondition& c : conditions) {
    const ParameterValue& v = values_[c.parameter];
    bool holds = false;
    switch (c.mode) {
      case AnimatorConditionMode::If:
        holds = v.b;
        break;
      case AnimatorConditionMode::IfNot:
        holds = !v.b;
        break;
      case AnimatorConditionMode::Greater:
        holds =
            built_->parameters[c.parameter].type == AnimatorParameterType::Int ? v.i > c.threshold : v.f > c.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds =
            built_->parameters[c.parameter].type == AnimatorParameterType::Int ? v.i < c.threshold : v.f < c.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // Compares whole numbers: the threshold is stored as a float and rounded to the nearest,
        // so 2.9999 counts as 3.
        holds = v.i == static_cast<int>(std::lround(c.threshold));
        break;
      case AnimatorConditionMode::NotEqual:
        holds = v.i != static_cast<int>(std::lround(c.threshold));
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// Sends the events of the layer's state whose times lie in (from, to] seconds ([from, to] when
// inclusive), loop by loop for a looping state. False when a handler changed state or destroyed us.
bool Animator::FireEvents(int layer, double from, double to, bool inclusive) {
  const AnimatorState& s = built_->layers[layer].states[layers_[layer].state];
  // A layer above the base with no weight sends no events, but true is returned so that its
  // transitions are still tried.
  if (s.events.empty() || (layer > 0 && layers_[layer].weight <= 0)) return true;
  Ref<Animator> self(this);
  const unsigned builds = builds_;
  const unsigned generation = layers_[layer].generation;
  // Event times are lowered by one slack below, so an inclusive start must go lower still: an
  // event at 0 is tested as -0.000001, which lies above -0.00001 but not above 0.
  const double lower = inclusive ? from - 10 * kSlack : from;
  double firstLoop = 0, lastLoop = 0;
  if (s.loop) {
    // Going from 2.2 s to 3.1 s in a 1 s loop walks loops 2 and 3, so an event at 0.5 is sent for
    // 2.5 and one at 0 for 3.0. After a very long step only the latest loops are walked, and
    // events of earlier ones are dropped.
    lastLoop = std::floor((to + kSlack) / LengthOf(s));
    firstLoop = std::max(std::floor(lower / LengthOf(s)), lastLoop - kMaxLoopsPerUpdate);
  }
  // A copy: a handler may swap the controller out from under this loop.
  const std::vector<AnimationEvent> events = s.events;
  for (double loop = firstLoop; loop <= lastLoop; ++loop) {
    for (const AnimationEvent& e : events) {
      double at = loop * LengthOf(s) + e.time - kSlack;
      // Open below and closed above: this update's end is the next one's start, so an event on the
      // border is sent once, not twice.
      if (!(lower < at && at <= to)) continue;
      MessageArg arg;
      arg.text = e.text;
      arg.number = e.number;
      arg.integer = e.integer;
      bool handled = Owner().SendMessage(e.function, arg);
      // Once the state has changed, the remaining events belong to one no longer playing.
      if (!self || builds_ != builds || layers_[layer].generation != generation) return false;
      if (!handled) Warn("event:" + e.function, "no component takes animation event '" + e.function + "'");
    }
  }
  return true;
}

// Takes the first transition whose exit time and conditions hold: "Any" transitions first. Exit times
// count once per loop of a looping state; a finished non-looping state keeps meeting its exit time.
void Animator::TakeTransition(int layer, double fromNormalized, double toNormalized, bool inclusive) {
  const AnimatorLayer& def = built_->layers[layer];
  const int current = layers_[layer].state;
  const bool loop = def.states[current].loop;
  auto exitTimeMet = [&](float exitTime) {
    // Stays true after the exit time is reached, so the transition can wait there for its
    // conditions.
    if (!loop) return toNormalized + kSlack >= exitTime;
    const double lower = inclusive ? fromNormalized - 10 * kSlack : fromNormalized;
    // Splits the exit time into a place within the loop and a number of loops to wait: 2.75 is
    // first met in the third loop, then again at 3.75 and 4.75.
    const double frac = exitTime - std::floor(exitTime);
    const double whole = exitTime - frac;
    // The loop k + frac (k >= whole) that lies at or below toNormalized, if any, must lie above lower.
    double k = std::floor(toNormalized + kSlack - frac);
    if (k < whole) return false;
    // Moving from 2.7 to 2.8 with exit time 2.75 gives k = 2, and 2.75 lies above 2.7, so it is
    // met; from 2.8 to 2.9 the same k gives 2.75 again, now below the start, so it is not met
    // twice.
    return lower < k + frac - kSlack;
  };
  auto tryAll = [&](bool anyState) {
    for (const AnimatorTransition& t : def.transitions) {
      // A from of -1 marks an "Any" transition; each pass takes only its own kind.
      if ((t.from == -1) != anyState || (!anyState && t.from != current)) continue;
      if (anyState && t.to == current && !t.canTransitionToSelf) continue;
      if (t.hasExitTime && !exitTimeMet(t.exitTime)) continue;
      if (!ConditionsHold(t.conditions)) continue;
      // Triggers are used up only by the transition taken; one that fails its tests leaves them
      // set for others. They are cleared before the switch, so a trigger set by a notice handler
      // is kept.
      for (const AnimatorCondition& c : t.conditions)
        if (built_->parameters[c.parameter].type == AnimatorParameterType::Trigger) values_[c.parameter].b = false;
      // The offset is a fraction of the target's length: 0.25 of a 2 s state starts it at 0.5 s.
      // Time run past the exit point is not carried over.
      SwitchState(layer, t.to, t.offset * def.states[t.to].length);
      return true;
    }
    return false;
  };
  if (!tryAll(true)) tryAll(false);
}

void Animator::Update(double seconds) {
  if (controller.Get() != built_.Get()) Rebuild();
  if (!built_) return;
  Ref<Animator> self(this);
  const unsigned builds = builds_;
  // Negative seconds or a negative animator speed count as 0, so neither runs playback backwards.
  const double step = std::max(0.0, seconds) * std::max(0.f, speed);
  for (int layer = 0; layer < static_cast<int>(layers_.size()); ++layer) {
    // A layer's first state is entered here, not in Rebuild, so a mere parameter call sends no
    // notices. If the notice's handler switches state, the layer waits for the next update.
    if (!layers_[layer].entered) {
      const unsigned generation = layers_[layer].generation;
      Enter(layer);
      if (!self || builds_ != builds) return;
      if (layers_[layer].generation != generation) continue;
    }
    const AnimatorState& s = built_->layers[layer].states[layers_[layer].state];
    LayerState& l = layers_[layer];
    const double from = l.time;
    // Read before it is cleared: only the first step after a state starts includes its start time.
    const bool inclusive = l.fresh;
    l.time += step * s.speed;
    l.fresh = false;
    const double to = l.time;
    const double length = LengthOf(s);
    if (!FireEvents(layer, from, to, inclusive)) {
      // Destruction or a rebuild ends the whole update, as the layers walked here are gone; a mere
      // change of state ends only this layer's turn, and the new state starts advancing on the
      // next update.
      if (!self || builds_ != builds) return;
      continue;
    }
    // Tried even when the step is 0, so an animator with speed 0 still answers its parameters
    // through transitions without an exit time.
    TakeTransition(layer, from / length, to / length, inclusive);
    if (!self || builds_ != builds) return;
  }
}

}  // namespace engine
