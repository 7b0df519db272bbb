/*
 * Registers the "previous" tile type under its name; its behaviour is inherited.
 */
#include "game/core/scenes/IOPreviousScene.h"

#include "engine/core/TypeRegistry.h"

namespace Core::Enitites {

ENGINE_REGISTER_TYPE(IOPreviousScene, "IOPreviousScene");

}  // namespace Core::Enitites
