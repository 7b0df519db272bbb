/*
 * Registers the scarf type and hands the shared worn-item setup the ids and rules that make it a
 * scarf.
 */
#include "game/characters/Scarf.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

using ID = Core::ID;

ENGINE_REGISTER_TYPE(Scarf, "Scarf");

void Scarf::Init() {
  InitWorn(ID::SCARF, {}, {ID::CHARACTER, ID::FOUR_LEGGED, ID::STICKYSURFACE}, OrderReset::Always, StaysOn::CharacterOrAnimal, false);
}
