#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"

namespace Core::Entities {
class IObject;
}

namespace Core::StateManagement {

// The base of every state: a component on a child of the owner's "States" object, named after it.
class IState : public engine::Component {
 public:
  // Once, when the manager starts.
  virtual void OnInit(Core::Entities::IObject* /*owner*/, bool /*isPlaying*/) {}
  // The state becomes current.
  virtual void OnEnter(IState* /*previous*/, bool /*isPlaying*/) {}
  // The state stops being current.
  virtual void OnExit(IState* /*next*/, bool /*isPlaying*/) {}
  // The owner asks the current state to return to its rest form.
  virtual void OnReset() {}
  // {"name": the state object's name}; derived states add keys.
  virtual nlohmann::json ToJSON();
  virtual void FromJSON(const nlohmann::json& /*node*/) {}
  // The owner was tapped while this state is current.
  virtual void OnTap() {}
};

}  // namespace Core::StateManagement
