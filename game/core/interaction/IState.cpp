/*
 * Writes a state as a JSON object holding the name of the object it sits on.
 */
#include "game/core/interaction/IState.h"

#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"

namespace Core::StateManagement {

nlohmann::json IState::ToJSON() {
  return nlohmann::json{{"name", Owner().Name()}};
}

}  // namespace Core::StateManagement

ENGINE_REGISTER_TYPE(Core::StateManagement::IState, "IState");
