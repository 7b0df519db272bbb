#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/characters/RiggedCharacter.h"
#include "game/characters/SkinData.h"
#include "game/characters/WearablesData.h"
#include "game/core/storage/ICustomizable.h"

namespace engine {
class SceneObject;
}
namespace Core::StateManagement {
class IState;
}
namespace Core::Entities {
class IOCharacterSensor;
}

namespace Character::Creator {
class BeardAsset;
class BodyTextureAsset_2Legged;
class BodyWearAsset;
class CapeAsset;
class DrapeAsset;
class EarAsset;
class EyeAsset;
class EyeWearAsset;
class EyebrowsAsset;
class FaceAsset;
class FootWearAsset;
class HairAsset;
class HairColorAsset;
class HandsAsset;
class HeadPatternAsset_2Legged;
class HeadWearAsset;
class HornAsset;
class LegAsset;
class MaskAsset_2legged;
class MouthAsset;
class NeckWearAsset;
class NoseAsset;
class PantAsset;
class ShirtAsset;
class SkinColorAsset;
class TailAsset;
class TattooAsset;
class TwoLegLeftHandAsset;
class TwoLegLeftLegAsset;
class TwoLegRightHandAsset;
class TwoLegRightLegAsset;
class UpperBodyAsset;
class WingAsset;
}

namespace Core::Entities::Character_2 {

class CharacterPart;
class IEBodyAccessoryHandler;
class CharacterState;
class CharacterWeirdBehaviour;
class FaceTattooHandler;

// The two-legged character of every play scene (entity id 100): an animated rig with two hands and
// a mouth, a pose state machine ("Stand", "Sit", "Sleep", "Trampoline"), timed body effects, a look
// (SkinData) and worn-item slots (WearablesData). It reacts to the place it is dropped on, routes
// objects dropped on it to its slots, and is saved as the character JSON (kept by the palette) and
// the scene state (where it stands, in which pose).
// Partial: missing is the strip's take-back.
class CharacterBehaviour : public RiggedCharacter, public ICustomizable {
 public:
  static constexpr int DEFAULT_ANIM_LAYER = 0;
  static constexpr int LEFT_HAND_ANIM_LAYER = 1;
  static constexpr int RIGHT_HAND_ANIM_LAYER = 2;
  static constexpr float PaletteScale = 0.8f;

  // Content fields (keys as named; the rig's, scaled by the timed effects, are RiggedCharacter's):
  WearablesData wearablesData;  // the worn-item slots
  SkinData skinData;            // the body-part look handlers
  std::vector<engine::Ref<CharacterPart>> parts;  // hands, mouth; empty: the parts among the active children
  // Run-time state: the body accessory holders among the active children, offered every drop first.
  std::vector<engine::Ref<IEBodyAccessoryHandler>> _accessoryHandlers;
  bool isEditMode = false;      // read by the slot handlers; false
  engine::Ref<Core::Entities::Character_2::FaceTattooHandler> faceTattooHandler;  // the face's tattoos; may be absent
  engine::Ref<engine::SceneObject> leftLeg, rightLeg, leftHand, rightHand;  // limbs shown, hidden and scaled
  engine::Ref<CharacterWeirdBehaviour> weirdBehaviour;    // the timed body effects; may be absent

  // Run-time state:
  engine::Ref<Core::Entities::IOCharacterSensor> sensor;  // the character sensor last hovered; none
  std::vector<std::string> states{"Stand", "Sit", "Sleep", "Trampoline"};
  nlohmann::json customizedData;  // the last customisable data built

  void VisitFields(engine::FieldVisitor& v) override;
  // The face tattoos, for the controls and events of the content; none when the template has none.
  Core::Entities::Character_2::FaceTattooHandler* FaceTattooHandler() const { return faceTattooHandler.Get(); }

  // --- Life ----------------------------------------------------------------------------------------
  void Init() override;
  // The object update, every part's update, then the tilt under water.
  void IUpdate() override;
  // The mouth sprite goes back on after the animation has run.
  void OnLateFrame() override;
  // A character without a hub joins the one above it, and so do the objects in its hands.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;

  // --- Drop protocol and dragging -------------------------------------------------------------------
  // Picked up: "Idle", back to "Stand", the bed let go, the random idle stopped, first among the
  // recent characters.
  void OnSelected() override;
  // Dropped on a place that takes it: the place's pose and character animations.
  bool OnHandleInteractor(Core::Entities::IEntity* place) override;
  // An object dropped on the character goes to the slot its entity id names.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // An object released over the character drops at its feet, when the rules allow.
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  // A worn item taken off frees its slot.
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  // Dragged over a sensor it lights it, over a mini gate it opens it, over a restricted zone it
  // shrinks to 0.4; each answers true. Any other partner gets the base reaction.
  bool OnHoverEnter(Core::Entities::IEntity* partner) override;
  // A sensor keeps the hover; any other partner gets the base answer.
  bool OnHover(Core::Entities::IEntity* partner) override;
  // Leaving undoes it: the sensor darkens, the gate shuts, the character grows back to 1.
  void OnHoverExit(Core::Entities::IEntity* partner) override;

  // --- Palette -------------------------------------------------------------------------------------
  // Both hands let go of what they hold; then the play mode palette takes the character back.
  void PlaceInsidePalette() override;

  // --- States --------------------------------------------------------------------------------------
  std::vector<std::string> GetStates() override { return states; }
  Core::StateManagement::IState* AddStateComponent(engine::SceneObject& object) override;
  // A name the character does not have is logged and leaves the pose as it is.
  void ChangeStateTo(const std::string& name) override;
  void StateForBed(Core::Entities::IEBed* bed);
  CharacterState* CurrentState() const;

  // --- JSON and customisation ------------------------------------------------------------------------
  // {"name", "path", "guid", "pos", "rot", "parts", "wearables", "skin"}.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Reads "parts" (applied at Init), "wearables" and "skin"; anything else is for the palette.
  void FromJSON(const nlohmann::json& node) override;
  void GetCustomizableData(std::string& templateGuid, std::string& customizedGuid, nlohmann::json& data) override;
  nlohmann::json GetCustomizableNode();
  void SetCustomizableData(const std::string& guid, const nlohmann::json& data) override;

  // --- Look and body -----------------------------------------------------------------------------------
  void ChangeSkinColor(engine::Color color);
  void ChangeSkinColorToOriginal();
  void SetHairColor(engine::Color color);
  void ToggleHands(bool left, bool right);
  void ToggleLegs(bool left, bool right);

  // --- Creator options ------------------------------------------------------------------------------
  // One chosen option at a time, from the creators. Those with an event send "Apply" + the part
  // with the option's "guid" and "identifier" first; the colours go to their handler only.
  void ApplyShirt(const Character::Creator::ShirtAsset& option);
  void ApplyPant(const Character::Creator::PantAsset& option);
  void ApplyBodyWear(const Character::Creator::BodyWearAsset& option);
  void ApplyShoes(const Character::Creator::FootWearAsset& option);
  void ApplyHair(const Character::Creator::HairAsset& option);
  void ApplyBeard(const Character::Creator::BeardAsset& option, engine::Color color);
  void ApplyHeadPattern(const Character::Creator::HeadPatternAsset_2Legged& option, engine::Color color);
  void ApplyTattoo(const Character::Creator::TattooAsset& option, engine::Color color);
  void ApplyMouth(const Character::Creator::MouthAsset& option);
  void ApplyNose(const Character::Creator::NoseAsset& option);
  void ApplyEyes(const Character::Creator::EyeAsset& option);
  void ApplyEyebrows(const Character::Creator::EyebrowsAsset& option, engine::Color color);
  void ApplyFacePart(const Character::Creator::FaceAsset& option, engine::Color color);
  void ApplyHeadWear(const Character::Creator::HeadWearAsset& option);
  void ApplyNeckWear(const Character::Creator::NeckWearAsset& option);
  void ApplyMaskWear(const Character::Creator::MaskAsset_2legged& option);
  void ApplyEyeWear(const Character::Creator::EyeWearAsset& option);
  void ApplyCape(const Character::Creator::CapeAsset& option);
  void ApplyDrape(const Character::Creator::DrapeAsset& option);
  void ApplyBodyTextureWithColor(const Character::Creator::BodyTextureAsset_2Legged& option, engine::Color color);
  void ApplyHairColor(const Character::Creator::HairColorAsset& option);
  void ApplyHairColor(engine::Color color);
  void ApplyHeadPatternColor(engine::Color color);
  void ApplyBeardColor(const Character::Creator::HairColorAsset& option);
  void ApplyBeardColor(engine::Color color);
  void ApplyTattooColor(engine::Color color);
  void ApplyNoseColor(engine::Color color);
  void ApplyFaceColor(engine::Color color);
  void ApplyEyebrowColor(engine::Color color);
  void ApplyBodyTextureColor(engine::Color color);
  void ApplyHands(const Character::Creator::HandsAsset& option);
  void ApplyLeftHands(const Character::Creator::TwoLegLeftHandAsset& option);
  void ApplyRightHands(const Character::Creator::TwoLegRightHandAsset& option);
  void ApplyLeftLeg(const Character::Creator::TwoLegLeftLegAsset& option);
  void ApplyRighttLeg(const Character::Creator::TwoLegRightLegAsset& option);
  void ApplyLegs(const Character::Creator::LegAsset& option);
  void ApplyUpperBody(const Character::Creator::UpperBodyAsset& option);
  void ApplyHorn(const Character::Creator::HornAsset& option);
  void ApplyEar(const Character::Creator::EarAsset& option);
  void ApplyWings(const Character::Creator::WingAsset& option);
  void ApplyTail(const Character::Creator::TailAsset& option);
  // The body's skin colour becomes the option's colour, which is saved.
  void ApplySkinColor(const Character::Creator::SkinColorAsset& option);

  // --- Fades --------------------------------------------------------------------------------------------
  // After 0.5 s the whole character fades in from nothing in tenths, one a frame.
  engine::Routine Visible();
  // Blinks for 0.2 s of frame time, then fades out in tenths; held objects stop taking touches.
  engine::Routine InVisible(bool skipRenderer);
  // Out, 10 s away, back in.
  engine::Routine InvisibleToVisible();

  // --- Animations ----------------------------------------------------------------------------------------
  // Next frame: "idle" or "idle2".
  void SetTriggerForRandomIdleAnim();

 protected:
  void ReInitializeParts() override;
  std::vector<Core::Entities::IEntity*> PartEntities() const override;
  void ReadLook(const nlohmann::json& wearables, const nlohmann::json& skin) override;

 private:
  bool RouteToSlot(Core::Entities::IObject* interactee);
  // The hover kinds of the places above: true when the partner is one of them, after its reaction.
  bool EnterHoverPlace(Core::Entities::IEntity* partner);
  void ExitHoverPlace(Core::Entities::IEntity* partner);
  // A slide seats the character unless it lets the character keep its pose.
  void SitOnSlide(Core::Entities::IEntity* slide);
  void ReleaseSlot(Core::Entities::IEntity* child);
  // The worn clothes written as a file of their own (under a new name when asked).
  void SaveBodyWear(bool newFile);
  // The worn head item when it is the special kind (id 5005) that blinks with the fades.
  Core::Entities::IObject* SpecialHeadWear() const;
  void SetHeldTouch(bool enabled);
};

}  // namespace Core::Entities::Character_2
