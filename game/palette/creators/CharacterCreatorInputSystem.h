#pragma once

#include "game/core/interaction/IInputSystem.h"

namespace Character::Creator {

class CharacterCreatorInteractiveSystem;

// The creator scene's input: while the chamber is shown only the character palette takes touches.
class CharacterCreatorInputSystem : public Core::Systems::IInputSystem {
 public:
  explicit CharacterCreatorInputSystem(Core::Systems::InteractiveSystem& hub);

  CharacterCreatorInteractiveSystem* creatorInteractiveSystem = nullptr;  // none for a hub of another kind

  void OverlappingListeners(engine::Vec2 worldPoint, const ListenerVisitor& visit) override;
};

}  // namespace Character::Creator
