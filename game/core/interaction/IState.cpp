#include "game/core/interaction/IState.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace Core::StateManagement {

nlohmann::json IState::ToJSON() {
  return nlohmann::json{{"name", Owner().Name()}};
}

}  // namespace Core::StateManagement

using Core::StateManagement::IState;
ENGINE_REGISTER_TYPE(IState, "IState");
