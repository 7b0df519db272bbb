/*
 * Sets up a hat as a worn item: InitWorn receives its id, the ids it deals with and the rules for
 * staying on.
 */
#include "game/characters/HeadWear.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(HeadWear, "HeadWear");

void HeadWear::Init() {
  InitWorn(ID::HEAD_WEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER, ID::FOUR_LEGGED, ID::HEADWEARHANGER}, OrderReset::Always, StaysOn::CharacterOrAnimal, false);
}

}  // namespace Core::Entities::Character_2::Wearable
