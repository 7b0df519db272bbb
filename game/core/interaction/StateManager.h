#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/interaction/IState.h"
#include "game/core/interaction/StateManagerDelegate.h"

namespace Core::StateManagement {

// A per-object state machine: the owner names its states, each a component on a child of the
// owner's "States" object named after the state; the manager switches between them.
class StateManager : public engine::Component {
 public:
  engine::Ref<IState> currentState;
  engine::Ref<StateManagerDelegate> target;
  std::vector<engine::Ref<IState>> IStates;

  // Builds the state table from the owner's names and initialises each state found, once.
  void Init();
  // Switches to the state whose name has that index among the owner's names (-1: no state).
  void SetState(std::string_view name);
  void SetState(int index);
  // None for a negative index or one at or past the end, else the slot.
  IState* GetState(int index) const;
  std::vector<std::string> StateNames() const;
};

}  // namespace Core::StateManagement
