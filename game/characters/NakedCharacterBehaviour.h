#pragma once

#include "game/characters/CharacterBehaviour.h"

namespace Core::Entities::Character_2 {

// A character that wears no clothes: body wear (ids 13 and 14) dropped on it is refused; everything
// else goes through the character's routing.
class NakedCharacterBehaviour : public CharacterBehaviour {
 public:
  // Content fields (keys as named): those of the character.

  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
};

}  // namespace Core::Entities::Character_2
