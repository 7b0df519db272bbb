#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/Cat_SkinData.h"
#include "game/characters/Cat_WearableData.h"
#include "game/characters/RiggedCharacter.h"

namespace engine {
class SceneObject;
}
namespace Core::StateManagement {
class IState;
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
class Cat_Character : public Core::Entities::Character_2::RiggedCharacter {
 public:
  // How long the cat holds a given object before it puts it down, seconds.
  static constexpr float PutDownSeconds = 0.6f;

  // Content fields (keys as named; the rig's and sortingGroup are RiggedCharacter's):
  Cat_WearableData catWearablesData;  // the worn-item slots
  Core::Entities::Character_2::Cat_SkinData skinData;  // the body-part look handlers
  std::vector<engine::Ref<Cat_Part>> parts;  // the mouth; empty: every part on the cat and below

  // Run-time state:
  std::string playerStatusKey;  // not read
  std::vector<std::string> states{"Stand", "Sit", "Sleep", "Hold", "Sit_Idle", "Walk"};
  engine::RoutineHandle objectAnimationRoutine;

  void VisitFields(engine::FieldVisitor& v) override;
  bool IsCatPet() const override { return true; }

  // --- Life ----------------------------------------------------------------------------------------
  void Init() override;
  void IUpdate() override;

  // --- Drop protocol and dragging -------------------------------------------------------------------
  // Picked up: "Stand" again, "Hold", out of its bed, the random idle stopped, first among the
  // recent characters.
  void OnSelected() override;
  void OnReleased() override;
  // Dropped on a place that takes it: the place's trigger and pet animations; a seat (the couch
  // too) or a bed also gives it the "Sit" or "Sleep" pose, which saves the place.
  bool OnHandleInteractor(Core::Entities::IEntity* place) override;
  // An object dropped on the cat goes to the slot its entity id names.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  // A worn item taken off frees its slot.
  void OnChildRemoved(Core::Entities::IEntity* child) override;

  // --- Palette -------------------------------------------------------------------------------------
  // The play mode palette takes the cat back.
  void PlaceInsidePalette() override;

  // --- States --------------------------------------------------------------------------------------
  std::vector<std::string> GetStates() override { return states; }
  Core::StateManagement::IState* AddStateComponent(engine::SceneObject& object) override;
  PetCharacterState* CurrentState() const;

  // --- JSON ----------------------------------------------------------------------------------------
  // {"name", "path", "guid", "pos", "rot", "parts", "wearables"}.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Reads "parts" (applied at Init), "wearables" and "skin".
  void FromJSON(const nlohmann::json& node) override;
  void SetCustomizableData(const std::string& guid, const nlohmann::json& data);

  // --- Worn items and look -------------------------------------------------------------------------
  void ApplyScarf(::Scarf* scarf);
  void ApplyTailRibbon(::TailRibbon* ribbon);

  // --- Animations ----------------------------------------------------------------------------------
  using RiggedCharacter::PlayCharacterAnimation;
  void SetTriggerForRandomIdleAnim();
  // A simple object given to the cat: its pet animation, then the cat puts it down.
  void OnObjectPlacedOnHand(Core::Entities::IObject* object);
  engine::Routine PlayCharacterAnimation(engine::Ref<Core::Entities::IObject> object);

 protected:
  void ReInitializeParts() override;
  std::vector<Core::Entities::IEntity*> PartEntities() const override;
  void ReadLook(const nlohmann::json& wearables, const nlohmann::json& skin) override;

 private:
  bool RouteToSlot(Core::Entities::IObject* interactee);
  void ReleaseSlot(Core::Entities::IEntity* child);
  void Trigger(const char* name);
};

// A simpler palette cat without parts or slots.
class CatBehaviour : public Core::Systems::Palette::PaletteObject {
 public:
  // Content fields (keys as named): none of its own.

  void Init() override;
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
};

}  // namespace _Brindlewood::Scripts
