#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/PoseState.h"

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// One pose of a two-legged character ("Stand", "Sit", "Sleep", "Trampoline", named by its object):
// it gives the character its touch shape and entry animation, opens the animation picker on a tap,
// plays special animations and saves and restores where the character sat or slept.
class CharacterState : public PoseState {
 public:
  // Content fields (keys as named): PoseState's.

  // Run-time state:
  engine::Ref<CharacterBehaviour> character;
  bool IsDoingSpecialAnimation = false;

  void OnInit(Core::Entities::IObject* owner, bool isPlaying) override;
  // The pose's touch shape goes onto the character's touch collider, then the entry trigger fires.
  void OnEnter(Core::StateManagement::IState* previous, bool isPlaying) override;
  // Ends a special animation: held objects come back and "Idle" plays.
  void OnReset() override;
  // PoseState's record, plus "orientation" with the bed (Sleep).
  nlohmann::json ToJSON() override;
  // Opens the animation picker for a standing character in the scene, or closes an open one.
  void OnTap() override;

  // An empty name does nothing; any name but "Idle" and "idle_2" is special and puts held objects away.
  void SetAnimation(const std::string& name) override;
  // Run on the character: after 0.2 s, the first entity it overlaps that is the seat or bed of the
  // GUID takes it again.
  static engine::Routine SetProperAnimation(engine::Ref<CharacterBehaviour> owner, std::string guid);

 protected:
  RiggedCharacter* Wearer() const override;
  const char* WearerKind() const override { return "Character"; }
};

}  // namespace Core::Entities::Character_2
