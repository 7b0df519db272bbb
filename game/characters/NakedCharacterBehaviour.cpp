/*
 * Refuses body wear and passes other objects on to the normal character handling. A null
 * interactee is refused first, since the id tests read from it.
 */
#include "game/characters/NakedCharacterBehaviour.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2 {

ENGINE_REGISTER_TYPE(NakedCharacterBehaviour, "NakedCharacterBehaviour");

bool NakedCharacterBehaviour::OnHandleInteractee(Core::Entities::IObject* interactee) {
  if (!interactee || interactee->id == Core::ID::BODY_WEAR || interactee->id == Core::ID::BABY_BODY_WEAR) return false;
  return CharacterBehaviour::OnHandleInteractee(interactee);
}

}  // namespace Core::Entities::Character_2
