#pragma once

#include <functional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/interaction/IState.h"

namespace engine {
class Collider2D;
}
namespace Core::Entities {
class IEntity;
class IObject;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// One pose of a two-legged character ("Stand", "Sit", "Sleep", "Trampoline", named by its object):
// it gives the character its touch shape and entry animation, opens the animation picker on a tap,
// plays special animations and saves and restores where the character sat or slept.
class CharacterState : public Core::StateManagement::IState {
 public:
  static constexpr const char* STAND = "Stand";
  static constexpr const char* SIT = "Sit";
  static constexpr const char* SLEEP = "Sleep";
  static constexpr const char* TRAMPOLINE = "Trampoline";

  // Content fields (keys as named):
  engine::Ref<engine::Collider2D> touchCollider;  // the pose's touch shape; none: the box on the state object

  // Run-time state:
  engine::Ref<CharacterBehaviour> character;
  bool IsDoingSpecialAnimation = false;
  std::string specialAnimationName;  // "" while no special animation plays

  void VisitFields(engine::FieldVisitor& v) override;

  void OnInit(Core::Entities::IObject* owner, bool isPlaying) override;
  // The pose's touch shape goes onto the character's touch collider, then the entry trigger fires.
  void OnEnter(Core::StateManagement::IState* previous, bool isPlaying) override;
  // Ends a special animation: held objects come back and "Idle" plays.
  void OnReset() override;
  // {"name"} plus "animation" (Stand), "chair" (Sit) or "bed" and "orientation" (Sleep).
  nlohmann::json ToJSON() override;
  // Replays a special animation, or re-seats the character on its chair or bed.
  void FromJSON(const nlohmann::json& node) override;
  // Opens the animation picker for a standing character in the scene, or closes an open one.
  void OnTap() override;

  // An empty name does nothing; any name but "Idle" and "idle_2" is special and puts held objects away.
  void SetAnimation(const std::string& name);
  // Run on the character: after 0.2 s, the first entity it overlaps that is the seat or bed of the
  // GUID takes it again.
  static engine::Routine SetProperAnimation(engine::Ref<CharacterBehaviour> owner, std::string guid);
  // The same for any owner: after 0.2 s the first entity it overlaps that is the seat or bed of
  // the GUID is handed to takeAgain (a frame later).
  static engine::Routine FindPlaceAgain(engine::Ref<Core::Entities::IObject> owner, std::string guid,
                                        std::function<void(Core::Entities::IEntity*)> takeAgain);
  // The "Animation_selector_triggered" event for the owner, and one more opening counted in
  // "CharacterAnimationWindowOpened".
  static void CountPickerOpened(Core::Entities::IObject& owner);
  // The template GUID of a chair or bed that is not part of a wrapper group, else "".
  static std::string CheckingWrapper(Core::Entities::IEntity* entity);

  const std::string& Name() const;
};

}  // namespace Core::Entities::Character_2
