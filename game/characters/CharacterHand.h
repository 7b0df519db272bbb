#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "game/characters/CharacterPart.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities::Character_2 {

// One hand of a character (entity id 101): it holds one object at its rest point, raises the
// arm's animator layer into the holding pose while it does, plays the object's character
// animation, puts the object away during a special animation and saves it as {"child": record}.
// A skin prop held (a texture or a colour) changes the character's skin until it is let go.
// Partial: the book and water-gun props are not handled yet, and SaveData is missing.
class CharacterHand : public CharacterPart {
 public:
  static constexpr const char* LEFT_BONE =
      "Rig/Body_Transform/Body_Anim/Left_Front_UpperHand_Transform/LUHand_Anim/HandleObjects";
  static constexpr const char* RIGHT_BONE =
      "Rig/Body_Transform/Body_Anim/Right_Front_UpperHand_Transform/RUHand_Anim/HandleObjects";
  static constexpr const char* LEFT_GLOVE =
      "Rig/Body_Transform/Body_Anim/Left_Front_UpperHand_Transform/LUHand_Anim/LLHand_Transform/LLHand_Anim/"
      "LFIST_Transform/LFIST_Anim/LGLOVE_Switchable";
  static constexpr const char* RIGHT_GLOVE =
      "Rig/Body_Transform/Body_Anim/Right_Front_UpperHand_Transform/RUHand_Anim/RLHand_Transform/RLHand_Anim/"
      "RFIST_Transform/RFIST_Anim/RGLOVE_Switchable";
  // The other hand, from this hand's grandparent.
  static constexpr const char* RIGHT_FROM_LEFT = "Right_Front_UpperHand_Transform/RHand_Script";
  static constexpr const char* LEFT_FROM_RIGHT = "Left_Front_UpperHand_Transform/LHand_Script";

  // Content fields (keys as named):
  float rotationalOffset = 0;  // degrees about z added to the followed bone's rotation; 0
  bool isLeftHand = false;     // left hand (animator layer 1) or right (layer 2); false

  // Run-time state:
  engine::Ref<Core::Entities::IObject> child;        // the held object, or none
  float layerWeight = 0;                             // the hand's animator layer weight, 0..1
  engine::Ref<engine::SceneObject> followHand;       // the rig bone the hand follows
  engine::Quat rotationalOffsetQuaternion = engine::Quat::Identity();
  engine::Event<> OnChildAddedCallback;              // a held object reached the hand
  engine::Event<> OnChildRemovedCallback;            // the held object left the hand
  bool callingFromJSON = false;                      // true while a held object is restored
  engine::RoutineHandle objectAnimationRoutine;      // the running object animation, or none
  engine::Ref<Core::Entities::IObject> hiddenChild;  // the object put away, or none

  void VisitFields(engine::FieldVisitor& v) override;

  // Id 101, the followed bone and the offset rotation.
  void Init() override;
  // The part's binding, the layer's current weight, and the glove sprite cleared.
  void ReInitialize(CharacterBehaviour* owner) override;
  // Follows the bone and moves the layer weight toward the holding pose.
  void IEUpdate() override;
  // Takes the object into the hand: refused for a plaster, a disabled character, a full hand.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // Lets go of the held object (any other child changes nothing).
  void OnChildRemoved(Core::Entities::IEntity* removed) override;
  virtual bool OnNearbyInteractee(Core::Entities::IObject* /*interactee*/) { return false; }
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

  // Drops the held object in front of the character; the drop protocol settles it 0.7 s later.
  engine::Routine RemoveItemFromHand();
  // false puts the held object away, true brings a put-away object back; both with a poof.
  void SetActiveChild(bool status);

  bool IsLeftHand() const { return isLeftHand; }
  Core::Entities::IObject* Child() const { return child.Get(); }
  int AnimatorLayer() const;

 private:
  void OnObjectPlacedOnHand(Core::Entities::IObject* placed);
  static void ApplySkinProp(CharacterBehaviour& owner, Core::Entities::IObject& held);
  static void RevertSkinProp(CharacterBehaviour& owner, Core::Entities::IObject& held);
  engine::Routine PlayCharacterAnimation(engine::Ref<Core::Entities::IObject> held);
  engine::Routine PlayPoofEffect();
  void ApplyLayerWeight();
  CharacterHand* OtherHand();
};

}  // namespace Core::Entities::Character_2
