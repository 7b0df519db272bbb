#include "game/characters/Mask.h"

#include "engine/animation/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"

ENGINE_REGISTER_TYPE(Mask, "Mask");

void Mask::Init() {
  using ID = Core::ID;
  InitWorn(ID::MASKWEAR, {ID::CHARACTER_HAND}, {ID::CHARACTER, ID::FOUR_LEGGED, ID::HEADWEARHANGER},
           OrderReset::Always, StaysOn::CharacterOrAnimal, false);
}

void Mask::SetSortingOrder(int order) {
  WornItem::SetSortingOrder(order);
  auto* wearer = Owner().GetComponentInParent<Core::Entities::Character_2::CharacterBehaviour>();
  if (!wearer || characterAnimNameOnHandleByCharacter.empty()) return;
  if (engine::Animator* rig = wearer->animator.Get()) rig->Play(characterAnimNameOnHandleByCharacter);
}
