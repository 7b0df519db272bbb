#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/characters/CharacterExtraDecor.h"
#include "game/characters/Cat_SkinData.h"
#include "game/characters/Cat_WearableData.h"
#include "game/core/interaction/StateManagerDelegate.h"
#include "game/core/scenes/IslandNames.h"
#include "game/palette/PaletteObject.h"

namespace engine {
class Animator;
class SceneObject;
class SortingGroup;
}
namespace Core::Entities {
class IEBed;
}
namespace Core::StateManagement {
class IState;
class StateManager;
}
class PetCharacterState;
class Scarf;
class TailRibbon;

namespace _Brindlewood::Scripts {

class Cat_Part;

// The cat pet (entity id 107): a palette character with an animated rig, pose states
// (PetCharacterState), worn-item slots (hat, glasses, scarf, mask, tail ribbon), a look
// (Cat_SkinData) and parts of its own (its mouth). It reacts to the place it is dropped on with
// animator triggers, routes objects dropped on it to its slots, plays a given object's pet
// animation, and is saved as the cat record and its scene state.
class Cat_Character : public Core::Systems::Palette::PaletteObject,
                      public Core::StateManagement::StateManagerDelegate {
 public:
  // The random idle fires "Random_1".."Random_3" after waits of this many seconds (both included).
  static constexpr float RandomIdleMin = 7;
  static constexpr float RandomIdleMax = 20;
  // How long the cat holds a given object before it puts it down, seconds.
  static constexpr float PutDownSeconds = 0.6f;

  // Content fields (keys as named):
  IslandNames worldName = IslandNames::None;  // the world the cat belongs to; None (-1)
  engine::Ref<engine::Animator> animator;     // the rig's animator; none: the one on the child "Rig"
  engine::Ref<Core::StateManagement::StateManager> stateManager;  // none: the one on this object
  engine::Ref<engine::SceneObject> headTransform, mouthTransform, eyesTransform, noseTransform;  // not read
  Cat_WearableData catWearablesData;  // the worn-item slots
  Core::Entities::Character_2::Cat_SkinData skinData;  // the body-part look handlers
  std::vector<engine::Ref<Cat_Part>> parts;  // the mouth; empty: every part on the cat and below
  engine::Ref<engine::SortingGroup> sortingGroup;  // none: the one on this object
  engine::Ref<engine::SceneObject> headwearExtrasParent;  // where head-wear extras spawn; may be absent

  // Run-time state:
  std::string playerStatusKey;                           // not read
  engine::Quat tiltRotation = engine::Quat::Identity();  // tilt while dragged under water
  engine::Vec3 move;                                     // the last drag movement (x, y, 0)
  std::vector<std::string> states{"Stand", "Sit", "Sleep", "Hold", "Sit_Idle", "Walk"};
  nlohmann::json partsData;  // "parts" of the last record read, until Init applies it
  int originalSortingOrder = 0;
  engine::RoutineHandle randomIdleRoutine;
  engine::RoutineHandle placeAnimationRoutine;
  engine::RoutineHandle objectAnimationRoutine;

  void VisitFields(engine::FieldVisitor& v) override;
  bool IsCatPet() const override { return true; }

  // --- Life ----------------------------------------------------------------------------------------
  void Init() override;
  // The base registration, a fresh "Stand", then every part joins the hub.
  void OnRegistered() override;
  void OnCharacterResume();
  void IUpdate() override;
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;

  // --- Drop protocol and dragging -------------------------------------------------------------------
  // Picked up: "Hold", out of its bed, the random idle stopped, first among the recent characters.
  void OnSelected() override;
  void OnMoved(engine::Vec2 step) override;
  void OnReleased() override;
  // Dropped on a place that takes it: the place's trigger and pet animations.
  bool OnHandleInteractor(Core::Entities::IEntity* place) override;
  // An object dropped on the cat goes to the slot its entity id names.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  // A worn item taken off frees its slot.
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void PlayGroundHitSound() override;
  void PlayPickSound() override;

  // --- Palette -------------------------------------------------------------------------------------
  void PlaceInsidePalette();
  void PlaceInsideScene(const nlohmann::json& sceneState) override;
  nlohmann::json GetSceneStateData(Core::Systems::Palette::ISystemTab* tab) override;
  // Picked up and dropped on the place: how a loaded cat goes back to its seat or bed.
  void SimulateInteractionWith(Core::Entities::IEntity* place);

  // --- States --------------------------------------------------------------------------------------
  std::vector<std::string> GetStates() override { return states; }
  Core::StateManagement::IState* AddStateComponent(engine::SceneObject& object) override;
  void ChangeStateTo(const std::string& name);
  void ChangeBehaviour(int kind);
  PetCharacterState* CurrentState() const;
  // The bed of the last bed drop; a destroyed bed reads as none.
  Core::Entities::IEBed* currentBed() const;
  void SetCurrentBed(Core::Entities::IEBed* bed);

  // --- JSON ----------------------------------------------------------------------------------------
  // {"name", "path", "guid", "pos", "rot", "parts", "wearables"}.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Reads "parts" (applied at Init), "wearables" and "skin".
  void FromJSON(const nlohmann::json& node) override;
  void SetCustomizableData(const std::string& guid, const nlohmann::json& data);

  // --- Worn items and look -------------------------------------------------------------------------
  void ApplyScarf(::Scarf* scarf);
  void ApplyTailRibbon(::TailRibbon* ribbon);
  void HandleHeadwearExtras(const std::vector<Core::Entities::Character_2::CharacterExtraDecor>& extras);
  void RemoveHeadwearExtras();

  // --- Animations ----------------------------------------------------------------------------------
  engine::Routine RandomAnim();
  // Plays the state; with a duration of 0 or more, "idle" or "idle2" fires after it.
  engine::Routine PlayCharacterAnimation(std::string name, float duration);
  void SetCharacterAnimation(const std::string& name, float duration);
  void SetTriggerForRandomIdleAnim();
  // A simple object given to the cat: its pet animation, then the cat puts it down.
  void OnObjectPlacedOnHand(Core::Entities::IObject* object);
  engine::Routine PlayCharacterAnimation(engine::Ref<Core::Entities::IObject> object);
  void StopRandomIdle();

  IslandNames WorldName() const { return worldName; }

 private:
  bool RouteToSlot(Core::Entities::IObject* interactee);
  void ReleaseSlot(Core::Entities::IEntity* child);
  void Trigger(const char* name);

  engine::Ref<Core::Entities::IEBed> currentBed_;
};

// A simpler palette cat without parts or slots.
class CatBehaviour : public Core::Systems::Palette::PaletteObject {
 public:
  // Content fields (keys as named): none of its own.

  void Init() override;
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
};

}  // namespace _Brindlewood::Scripts
