/*
 * Registers the wrapper type by name; its behaviour comes from IObject.
 */
#include "game/objects/town/IOWrapper.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(IOWrapper, "IOWrapper");
