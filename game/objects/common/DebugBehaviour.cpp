/*
 * Registers the empty marker component with the engine's type registry by name.
 */
#include "game/objects/common/DebugBehaviour.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(DebugBehaviour, "DebugBehaviour");
