#pragma once

#include "game/characters/CharacterState.h"

namespace Core::Entities::Character_2 {

// The lying-down pose: its touch shape is a box 3.85 x 1.4 at (0.75, 0). Leaving it lets go of
// the bed, so that a character that slept once is no longer taken for one in bed.
class CharacterStateSleep : public CharacterState {
 public:
  // Content fields (keys as named): those of the pose.

  void OnInit(Core::Entities::IObject* owner, bool isPlaying) override;
  void OnEnter(Core::StateManagement::IState* previous, bool isPlaying) override;
  void OnExit(Core::StateManagement::IState* next, bool isPlaying) override;
};

}  // namespace Core::Entities::Character_2
