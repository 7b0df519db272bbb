/*
 * Hands the shared worn-item set-up the band-aid's own id, its target ids and its rules, and adds
 * no other behaviour.
 */
#include "game/characters/BandAid.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(BandAid, "BandAid");

void BandAid::Init() {
  InitWorn(ID::BANDAID, {}, {ID::CHARACTER, ID::FOUR_LEGGED}, OrderReset::UnlessOnCharacter, StaysOn::Nothing, true);
}

}  // namespace Core::Entities::Character_2::Wearable
