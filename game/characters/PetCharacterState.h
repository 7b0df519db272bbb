#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/core/interaction/IState.h"

namespace engine {
class Collider2D;
}
namespace _Brindlewood::Scripts {
class Cat_Character;
}

// One pose of the cat pet ("Stand", "Sit", "Sleep", "Hold", "Sit_Idle", "Walk", named by its
// object): it gives the cat its touch shape, a random animation speed and its entry trigger, opens
// the pet animation picker on a tap, plays the chosen animation and saves it, and saves and
// restores where the cat sat or slept.
class PetCharacterState : public Core::StateManagement::IState {
 public:
  static constexpr const char* STAND = "Stand";
  static constexpr const char* SIT = "Sit";
  static constexpr const char* SLEEP = "Sleep";
  static constexpr const char* HOLD = "Hold";
  static constexpr const char* SIT_IDLE = "Sit_Idle";
  static constexpr const char* WALK = "Walk";
  static constexpr const char* TRAMPOLINE = "Trampoline";
  // Each pose's animator speed is drawn from this range (both ends included).
  static constexpr float MinSpeed = 0.85f;
  static constexpr float MaxSpeed = 1.3f;

  // Content fields (keys as named):
  engine::Ref<engine::Collider2D> touchCollider;  // the pose's touch shape; none: the box on the state object

  // Run-time state:
  engine::Ref<_Brindlewood::Scripts::Cat_Character> character;  // the owner when it is the cat pet
  bool isDoingSpecialAnimation = false;
  std::string specialAnimationName;  // "" while no special animation plays

  void VisitFields(engine::FieldVisitor& v) override;

  void OnInit(Core::Entities::IObject* owner, bool isPlaying) override;
  // A random animator speed, the pose's touch shape on the cat, then the pose's trigger.
  void OnEnter(Core::StateManagement::IState* previous, bool isPlaying) override;
  // Plays "Idle"; the special animation stays marked.
  void OnReset() override;
  // {"name"} plus "animation" (Stand), "chair" (Sit) or "bed" (Sleep).
  nlohmann::json ToJSON() override;
  // Replays the saved animation, or lays or seats the cat again on its bed or seat.
  void FromJSON(const nlohmann::json& node) override;
  // Opens the pet animation picker for a cat standing free in the scene, or closes an open one.
  void OnTap() override;

  // An empty name does nothing; any name but "Idle" and "idle_2" is special and is saved.
  void SetAnimation(const std::string& name);
  // Opens the pet picker for a cat outside the palette; no banner change and no event.
  void PetAnimatorSelector();

  const std::string& Name() const;
};
