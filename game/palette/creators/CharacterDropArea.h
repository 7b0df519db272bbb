#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IEntity.h"

namespace Character::Creator {
class CharacterCreatorInteractiveSystem;
}

namespace Common::Scripts::CharacterCreator {

// The creator's drop zone (entity id 5001, as the pad): a two-legged character dropped on it while
// the creator is open goes into the chamber, the chamber's character saved first; a character the
// creator refuses goes back to the palette. Outside the creator scene it refuses every drop.
class CharacterDropArea : public Core::Entities::IEntity {
 public:
  // Run-time state:
  engine::Ref<Character::Creator::CharacterCreatorInteractiveSystem> creatorInteractiveSystem;  // none outside the creator scene

  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
};

}  // namespace Common::Scripts::CharacterCreator
