/*
 * Registers the accessory type, which adds nothing to the ordinary prop.
 */
#include "game/bases/town/IOAccessory.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(Core::Entities::IOAccessory, "IOAccessory");
