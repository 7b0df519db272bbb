/*
 * Registers the tail ribbon type and sets up how it is worn.
 */
#include "game/characters/TailRibbon.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

using ID = Core::ID;

ENGINE_REGISTER_TYPE(TailRibbon, "TailRibbon");

void TailRibbon::Init() {
  InitWorn(ID::TAILRIBBON, {}, {ID::CHARACTER, ID::FOUR_LEGGED}, OrderReset::Always, StaysOn::CharacterOrAnimal, false);
}

void TailRibbon::SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform) {
  WornItem::SetParent(newParent, parentTransform);
  // Comes after the base parenting so that full size has the last word; the tail-ribbon slot
  // shrinks it afterwards.
  SetLocalScale({1, 1, 1});
}
