#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IEntity.h"

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// An entity attached to a character (a hand, the mouth): it knows its character and joins the
// character's hub, so that objects dropped on it reach it through the ordinary drop protocol.
class CharacterPart : public Core::Entities::IEntity {
 public:
  // Content fields (keys as named): none.

  // Run-time state:
  engine::Ref<CharacterBehaviour> character;  // the owner, set by ReInitialize

  // Remembers the character and binds the part to the character's hub.
  virtual void ReInitialize(CharacterBehaviour* owner);
  CharacterBehaviour* Character() const;
};

}  // namespace Core::Entities::Character_2
