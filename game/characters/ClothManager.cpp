/*
 * Registers the class by name with the engine's type registry.
 */
#include "game/characters/ClothManager.h"

#include "engine/core/TypeRegistry.h"

namespace Core::Entities::Character_2 {

ENGINE_REGISTER_TYPE(ClothManager, "ClothManager");

}  // namespace Core::Entities::Character_2
