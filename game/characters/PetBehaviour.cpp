/*
 * Gives the pet its entity id and adds the character hand to its release filter.
 */
#include "game/characters/PetBehaviour.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

ENGINE_REGISTER_TYPE(PetBehaviour, "PetBehaviour");

void PetBehaviour::Init() {
  PaletteObject::Init();
  id = Core::ID::PET;
  onReleaseFilter.AddInteractors({Core::ID::CHARACTER_HAND});
}
