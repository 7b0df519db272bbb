/*
 * Turns a drop on the creator's zone into a change of the chamber's character: Init looks up the
 * hub once, and each drop is offered to the hub first, then to the palette if the hub refuses.
 */
#include "game/palette/creators/CharacterDropArea.h"

#include "engine/core/TypeRegistry.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"

namespace Common::Scripts::CharacterCreator {

ENGINE_REGISTER_TYPE(CharacterDropArea, "CharacterDropArea");

using Character::Creator::CharacterCreatorInteractiveSystem;

void CharacterDropArea::Init() {
  id = Core::ID::CHARACTER_SPAWNER;
  creatorInteractiveSystem = dynamic_cast<CharacterCreatorInteractiveSystem*>(GetISystem());
}

bool CharacterDropArea::OnHandleInteractee(Core::Entities::IObject* interactee) {
  auto* character = dynamic_cast<Core::Entities::Character_2::CharacterBehaviour*>(interactee);
  CharacterCreatorInteractiveSystem* hub = creatorInteractiveSystem.Get();
  // False leaves the drop unhandled. This covers an object that is no character, a hub of another
  // kind (the cast in Init gave null) and the room being shown.
  if (!character || !hub || !hub->IsCreatorMode()) return false;
  if (hub->SetCharacter(character, true)) return true;
  // Refused (a slide-in runs, or a naked character): the palette takes it back.
  Core::Systems::Palette::CharacterPalette* palette = hub->gameplay.palette();
  return palette && palette->OnHandleInteractee(character);
}

}  // namespace Common::Scripts::CharacterCreator
