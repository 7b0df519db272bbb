#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec3.h"
#include "game/characters/CharacterExtraDecor.h"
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
class StateManager;
}

namespace Core::Entities::Character_2 {

// What the two-legged character and the cat pet share: a palette character with an animated rig,
// a pose state machine, a bed it may lie in, the random idle and place animations, the underwater
// tilt, head-wear extras, the head of its record and its scene state (where it stands, in which pose).
class RiggedCharacter : public Core::Systems::Palette::PaletteObject,
                        public Core::StateManagement::StateManagerDelegate {
 public:
  // The random idle fires "Random_1".."Random_3" after waits of this many seconds (both included).
  static constexpr float RandomIdleMin = 7;
  static constexpr float RandomIdleMax = 20;

  // Content fields (keys as named):
  IslandNames worldName = IslandNames::None;  // the world the character belongs to; None (-1)
  engine::Ref<engine::Animator> animator;     // the rig's animator; none: the one on the child "Rig"
  engine::Ref<Core::StateManagement::StateManager> stateManager;  // none: the one on this object
  engine::Ref<engine::SceneObject> headTransform;   // the head; may be absent
  engine::Ref<engine::SceneObject> mouthTransform;  // the mouth; may be absent
  engine::Ref<engine::SceneObject> eyesTransform;   // the eyes; may be absent
  engine::Ref<engine::SceneObject> noseTransform;   // the nose; may be absent
  engine::Ref<engine::SceneObject> headwearExtrasParent;  // where head-wear extras spawn; may be absent
  engine::Ref<engine::SortingGroup> sortingGroup;  // the cat's is a content field; none: the one on this object

  // Run-time state:
  engine::Quat tiltRotation = engine::Quat::Identity();  // tilt while dragged under water
  engine::Vec3 move;                                     // the last drag movement (x, y, 0)
  nlohmann::json partsData;  // "parts" of the last record read, until Init applies it
  int originalSortingOrder = 0;
  engine::RoutineHandle randomIdleRoutine;
  engine::RoutineHandle placeAnimationRoutine;

  // --- Life ----------------------------------------------------------------------------------------
  // The base registration, a fresh "Stand", then every part joins the hub.
  void OnRegistered() override;
  // A fresh "Stand" out of any bed, and a new random animation "offset".
  void OnCharacterResume();
  // A character without a hub joins the one above it.
  void SetParent(Core::Entities::IEntity* newParent, engine::Transform* parentTransform = nullptr) override;

  // --- Dragging and tap --------------------------------------------------------------------------------
  // A drag right or up hides the character animation picker.
  void OnMoved(engine::Vec2 step) override;
  // In play mode the current pose answers the tap.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void PlayGroundHitSound() override;
  void PlayPickSound() override;

  // --- Palette -------------------------------------------------------------------------------------
  // The position and scale, then the pose restored from "CharacterState".
  void PlaceInsideScene(const nlohmann::json& sceneState) override;
  // The position object plus "CharacterState".
  nlohmann::json GetSceneStateData(Core::Systems::Palette::ISystemTab* tab) override;
  // Picked up and dropped on the place: how a loaded character goes back to its seat or bed; when
  // the place refuses, the drop protocol settles it.
  void SimulateInteractionWith(Core::Entities::IEntity* place);

  // --- States and bed ------------------------------------------------------------------------------
  virtual void ChangeStateTo(const std::string& name);
  void ChangeBehaviour(int kind);
  // The bed of the last bed reaction; a destroyed bed reads as none.
  Core::Entities::IEBed* currentBed() const;
  void SetCurrentBed(Core::Entities::IEBed* bed);

  // --- Head-wear extras ----------------------------------------------------------------------------
  void HandleHeadwearExtras(const std::vector<CharacterExtraDecor>& extras);
  void RemoveHeadwearExtras();

  // --- Animations ----------------------------------------------------------------------------------
  // Endless: after 7..20 s the trigger "Random_1", "Random_2" or "Random_3", and again.
  engine::Routine RandomAnim();
  // Plays the state; with a duration of 0 or more, "idle" or "idle2" fires after it.
  engine::Routine PlayCharacterAnimation(std::string name, float duration);
  void SetCharacterAnimation(const std::string& name, float duration);
  void StopRandomIdle();

  IslandNames WorldName() const { return worldName; }

 protected:
  // worldName, animator, stateManager and the four face transforms, in that order.
  void VisitRigFields(engine::FieldVisitor& v);
  // The animator of the child "Rig" when none is set, the sorting group and its order, the state
  // machine started, then "Stand".
  void InitRig();
  // Every part joins this character.
  virtual void ReInitializeParts() = 0;
  // The parts whose records the character's record keeps under their object names.
  virtual std::vector<Core::Entities::IEntity*> PartEntities() const = 0;
  // Each part reads its saved record from partsData (kind names the character in the log lines),
  // which is then cleared.
  void ApplySavedParts(const char* kind);
  // {"name", "path", "guid", "pos", "rot", "parts"}.
  nlohmann::ordered_json RecordHead(nlohmann::ordered_json node);
  // "parts" kept for Init, then the worn items and the look read by the character.
  void ReadRecord(const nlohmann::json& node, const char* kind);
  // The created character's GUID, its worn items and look, the touch collider unscaled.
  void ApplyCustomizableData(const std::string& guid, const nlohmann::json& data);
  virtual void ReadLook(const nlohmann::json& wearables, const nlohmann::json& skin) = 0;
  // A random one of the place's animations for its duration, in place of the running one.
  void PlayPlaceAnimation(const std::vector<std::string>& names, float duration);
  void UnderwaterTilt();
  // ownsHandle: the place animation handle is this routine's and is cleared at its end.
  engine::Routine PlayAnimationThenIdle(std::string name, float duration, bool ownsHandle);
  // The member of an object node, or an absent node.
  static const nlohmann::json& Member(const nlohmann::json& node, const char* key);

 private:
  engine::Ref<Core::Entities::IEBed> currentBed_;
};

}  // namespace Core::Entities::Character_2
