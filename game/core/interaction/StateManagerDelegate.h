#pragma once

#include <string>
#include <vector>

namespace engine {
class SceneObject;
}

namespace Core::StateManagement {

class IState;

// Implemented by the owner of a state machine: it names its states and makes its kind of state.
class StateManagerDelegate {
 public:
  virtual ~StateManagerDelegate() = default;
  // The state names in a fixed order; the position of a name is its state index.
  virtual std::vector<std::string> GetStates() = 0;
  // Adds the owner's kind of state component to the object; used when the owner's template is built.
  virtual IState* AddStateComponent(engine::SceneObject& object) = 0;
};

}  // namespace Core::StateManagement
