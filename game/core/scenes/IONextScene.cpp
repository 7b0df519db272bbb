/*
 * Registers the "next" tile type under its name; its behaviour is inherited.
 */
#include "game/core/scenes/IONextScene.h"

#include "engine/core/TypeRegistry.h"

namespace Core::Enitites {

ENGINE_REGISTER_TYPE(IONextScene, "IONextScene");

}  // namespace Core::Enitites
