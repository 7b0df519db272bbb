/*
 * Stores the part's owner and takes over that owner's hub; a null owner clears the character and
 * passes on a null hub.
 */
#include "game/characters/CharacterPart.h"

#include "game/characters/CharacterBehaviour.h"

namespace Core::Entities::Character_2 {

CharacterBehaviour* CharacterPart::Character() const { return character.Get(); }

void CharacterPart::ReInitialize(CharacterBehaviour* owner) {
  character = owner;
  SetISystem(owner ? owner->GetISystem() : nullptr);
}

}  // namespace Core::Entities::Character_2
