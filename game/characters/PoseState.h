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
namespace Core::Systems::Palette {
class AnimationSelector;
}

namespace Core::Entities::Character_2 {

class RiggedCharacter;

// What the poses of the two-legged character and of the cat pet share: the pose's touch shape,
// the special animation chosen in the picker, the record of where the wearer sat or slept and its
// restore, and the picker's opening.
class PoseState : public Core::StateManagement::IState {
 public:
  static constexpr const char* STAND = "Stand";
  static constexpr const char* SIT = "Sit";
  static constexpr const char* SLEEP = "Sleep";
  static constexpr const char* TRAMPOLINE = "Trampoline";

  // Content fields (keys as named):
  engine::Ref<engine::Collider2D> touchCollider;  // the pose's touch shape; none: the box on the state object

  // Run-time state:
  std::string specialAnimationName;  // "" while no special animation plays

  void VisitFields(engine::FieldVisitor& v) override;
  // The touch shape defaults to the box on the state object.
  void OnInit(Core::Entities::IObject* owner, bool isPlaying) override;
  // {"name"} plus "animation" (Stand, a special one), "chair" (Sit, the seat) or "bed" (Sleep).
  nlohmann::json ToJSON() override;
  // Replays the saved animation, or seats or lays the wearer again on its seat or bed.
  void FromJSON(const nlohmann::json& node) override;
  // An empty name does nothing; any name but "Idle" and "idle_2" is special.
  virtual void SetAnimation(const std::string& name) = 0;

  // After 0.2 s the first entity the owner overlaps that is the seat or bed of the GUID is handed
  // to takeAgain (a frame later).
  static engine::Routine FindPlaceAgain(engine::Ref<Core::Entities::IObject> owner, std::string guid,
                                        std::function<void(Core::Entities::IEntity*)> takeAgain);
  // The "Animation_selector_triggered" event for the owner, and one more opening counted in
  // "CharacterAnimationWindowOpened".
  static void CountPickerOpened(Core::Entities::IObject& owner);
  // The template GUID of a chair or bed that is not part of a wrapper group, else "".
  static std::string CheckingWrapper(Core::Entities::IEntity* entity);
  static bool IsSpecialAnimation(const std::string& name) { return name != "Idle" && name != "idle_2"; }

  const std::string& Name() const;

 protected:
  // The character or pet this pose belongs to; none before OnInit or for another owner.
  virtual RiggedCharacter* Wearer() const = 0;
  // "Character" or "Pet", naming the wearer in the log.
  virtual const char* WearerKind() const = 0;
  // The pose's touch shape goes onto the wearer's touch collider.
  void CopyTouchShape();
  // The log line "anim = " and the name, and the wearer's animator plays it.
  void PlayNamed(const std::string& name);
  // The banner goes, the picker opens (ShowPicker) and the opening is counted.
  void OpenPicker(Core::Systems::Palette::AnimationSelector* picker);
  // The picker (when there is one) opens for the wearer with SetAnimation as its answer.
  void ShowPicker(Core::Systems::Palette::AnimationSelector* picker);
};

}  // namespace Core::Entities::Character_2
