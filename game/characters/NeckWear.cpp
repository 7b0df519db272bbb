/*
 * Sets up neckwear that characters and the x-ray board take, and that stays on characters but not
 * on animals.
 */
#include "game/characters/NeckWear.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(NeckWear, "NeckWear");

void NeckWear::Init() {
  InitWorn(ID::NECKWEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER, ID::XRAYBOARD}, OrderReset::UnlessOnCharacter, StaysOn::Character, false);
}

}  // namespace Core::Entities::Character_2::Wearable
