#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/characters/PoseState.h"

namespace _Brindlewood::Scripts {
class Cat_Character;
}

// One pose of the cat pet ("Stand", "Sit", "Sleep", "Hold", "Sit_Idle", "Walk", named by its
// object): it gives the cat its touch shape, a random animation speed and its entry trigger, opens
// the pet animation picker on a tap, plays the chosen animation and saves it, and saves and
// restores where the cat sat or slept.
class PetCharacterState : public Core::Entities::Character_2::PoseState {
 public:
  static constexpr const char* HOLD = "Hold";
  static constexpr const char* SIT_IDLE = "Sit_Idle";
  static constexpr const char* WALK = "Walk";
  // Each pose's animator speed is drawn from this range (both ends included).
  static constexpr float MinSpeed = 0.85f;
  static constexpr float MaxSpeed = 1.3f;

  // Content fields (keys as named): PoseState's.

  // Run-time state:
  engine::Ref<_Brindlewood::Scripts::Cat_Character> character;  // the owner when it is the cat pet
  bool isDoingSpecialAnimation = false;

  void OnInit(Core::Entities::IObject* owner, bool isPlaying) override;
  // A random animator speed, the pose's touch shape on the cat, then the pose's trigger.
  void OnEnter(Core::StateManagement::IState* previous, bool isPlaying) override;
  // Plays "Idle"; the special animation stays marked.
  void OnReset() override;
  // Opens the pet animation picker for a cat standing free in the scene, or closes an open one.
  void OnTap() override;

  // An empty name does nothing; any name but "Idle" and "idle_2" is special and is saved.
  void SetAnimation(const std::string& name) override;
  // Opens the pet picker for a cat outside the palette; no banner change and no event.
  void PetAnimatorSelector();

 protected:
  Core::Entities::Character_2::RiggedCharacter* Wearer() const override;
  const char* WearerKind() const override { return "Pet"; }
};
