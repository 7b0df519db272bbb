/*
 * Sets up a mask for characters and four-legged animals with a single InitWorn call; IOOxygenMask
 * runs this too and then overrides the id and partners.
 */
#include "game/characters/MaskWear.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(MaskWear, "MaskWear");

void MaskWear::Init() {
  InitWorn(ID::MASKWEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER, ID::FOUR_LEGGED}, OrderReset::OnWearerOrNothing, StaysOn::CharacterOrAnimal, false);
}

}  // namespace Core::Entities::Character_2::Wearable
