#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

// Plays an AnimatorController on its object: one current state per layer, parameters that drive the
// transitions, animation events sent by name to the object's components (SceneObject::SendMessage),
// and state enter/exit notices (the events below and AnimatorStateListener components).
//
// The animator system advances every enabled animator once per frame, after the components' frame
// hooks, by the scaled frame time times `speed` and the state's speed. In one update a layer first
// enters its default state (on the first update), then advances, fires the events it passed (each loop
// of a looping state fires them again; an event at the very end fires when a non-looping state reaches
// it), then takes at most one transition. Play changes state at once.
//
// Missing controllers, states, layers and parameters are logged once per name and ignored.
class Animator : public Component {
 public:
  // Content fields (keys as named):
  Ref<AnimatorController> controller;  // the states and transitions played; none: nothing plays
  float speed = 1;  // multiplies the frame time for every state
  // When false (the default) disabling the animator forgets its states and parameters, so it starts
  // over from the default states when enabled again.
  bool keepStateOnDisable = false;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  static int StringToHash(std::string_view name);

  AnimatorController* Controller() const { return controller.Get(); }
  // Switches controller; states and parameters start over.
  void SetController(AnimatorController* c);

  // Enters a state of a layer (-1: the first layer that has it). With no normalized time, a state that
  // is already current keeps playing; otherwise it is (re-)entered at that normalized time.
  void Play(std::string_view stateName, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
  void Play(int stateHash, int layer = -1, std::optional<float> normalizedTime = std::nullopt);
  bool HasState(std::string_view stateName, int layer = -1);
  bool HasState(int stateHash, int layer = -1);

  void SetTrigger(std::string_view name);
  void SetTrigger(int hash);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int hash);
  void SetBool(std::string_view name, bool value);
  void SetBool(int hash, bool value);
  bool GetBool(std::string_view name);
  bool GetBool(int hash);
  void SetFloat(std::string_view name, float value);
  void SetFloat(int hash, float value);
  float GetFloat(std::string_view name);
  float GetFloat(int hash);
  void SetInteger(std::string_view name, int value);
  void SetInteger(int hash, int value);
  int GetInteger(std::string_view name);
  int GetInteger(int hash);
  bool IsTriggerSet(std::string_view name);
  bool HasParameter(std::string_view name);

  int LayerCount();
  int GetLayerIndex(std::string_view layerName);
  // Weights are clamped to [0, 1]; the base layer (0) always weighs 1. A layer of weight 0 still
  // changes state but sends no animation events.
  void SetLayerWeight(int layer, float weight);
  float GetLayerWeight(int layer);

  // An empty info (no name) when there is no such layer or no controller.
  AnimatorStateInfo GetCurrentStateInfo(int layer);

  // Advances by seconds of game time (before `speed`); the animator system calls it every frame.
  void Update(double seconds);

  Event<Animator&, const AnimatorStateInfo&, int> StateEntered;  // animator, state, layer
  Event<Animator&, const AnimatorStateInfo&, int> StateExited;

 private:
  struct LayerState {
    int state = -1;
    double time = 0;       // seconds into the state
    bool entered = false;  // the enter notice for `state` went out
    bool fresh = true;     // no update since entering: events at the start time still fire
    float weight = 1;
    unsigned generation = 0;  // bumped on every state change
  };
  struct ParameterValue {
    float f = 0;
    int i = 0;
    bool b = false;
  };

  bool Ready(const char* action);
  int Parameter(int hash, std::string_view name, AnimatorParameterType type, const char* action);
  int ResolveLayer(int layer, const char* action);
  void Rebuild();
  void SwitchState(int layer, int state, double startTime);
  void Enter(int layer);
  AnimatorStateInfo InfoOf(int layer) const;
  bool FireEvents(int layer, double from, double to, bool inclusive);
  void TakeTransition(int layer, double fromNormalized, double toNormalized, bool inclusive);
  bool ConditionsHold(const std::vector<AnimatorCondition>& conditions) const;
  void Warn(const std::string& key, const std::string& line);
  void NoteStateChange(int layer, bool entering, const AnimatorStateInfo& info);

  // Run-time state:
  Ref<AnimatorController> built_;  // the controller the runtime below was made for
  unsigned builds_ = 0;            // bumped on every rebuild
  std::vector<LayerState> layers_;
  std::vector<ParameterValue> values_;
  std::unordered_set<std::string> warned_;
};

}  // namespace engine
