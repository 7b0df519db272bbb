#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/Bounds2D.h"
#include "game/core/entities/IFilter.h"

namespace engine {
class AudioClip;
class BoxCollider2D;
}
namespace Core::Systems {
class InteractiveSystem;
class SoundManager;
}

namespace Core::Entities {

class IObject;

// The base of everything in a scene that takes part in interaction. It belongs to one hub, which
// keys it by the instance id of its main collider, and carries an entity type id, the template it
// was made from, a merge kind, the filter of partner ids it accepts and a parent entity.
class IEntity : public engine::Component {
 public:
  // The value of IObject::draggingPointerId while no pointer owns the object; not an entity id.
  static constexpr int EMPTY = -999;

  // Content fields (keys as named):
  std::string templateGuid;  // the template this entity was made from; "" when none
  std::string path;          // the template's asset path; "" when none
  int id = 0;                // the entity type id, a Core::ID value
  engine::Ref<engine::BoxCollider2D> mainCollider;  // the hub's key and bounds; empty: the box on this object
  int MergeId = 0;           // the merge kind the merger pairs by, a Core::ID::MergeID value
  std::vector<std::string> characterAnimNameOnHandlingCharacter;  // animation names; read by no code yet
  std::vector<std::string> petCharacterAnimNameOnHandling;        // animation names; read by no code yet
  float characterAnimDurationOnHandlingCharacter = 4;             // read by no code yet
  int rewardsEarned = 0;     // coins paid when the entity is thrown into a dustbin; 0

  engine::Ref<Core::Systems::InteractiveSystem> iSystem;
  IFilter onReleaseFilter;
  engine::Ref<IEntity> parent;  // set through SetParent, which tells an object it is held (OnParentAttached)

  void VisitFields(engine::FieldVisitor& v) override;

  // The main collider; when not set, the box collider on the entity's own object, kept from then on.
  virtual engine::BoxCollider2D* MainCollider();
  // On creation the entity moves its object to the interactable layer.
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // A per-update hook for owners that step their parts; the hub's frame loop does not call it.
  virtual void IEUpdate() {}
  // Binds the entity to a hub (none unbinds it), unregistering from the old hub first.
  virtual void SetISystem(Core::Systems::InteractiveSystem* hub);
  virtual void Init() {}
  virtual void InitInCreateMode() {}
  virtual void InitInPlayMode() {}
  virtual void OnRegistered() {}
  virtual void OnUnRegistered() {}
  // True when this entity takes the dropped object.
  virtual bool OnHandleInteractee(IObject* interactee);
  // True when this entity is in the way of the dropped object and has dealt with it.
  virtual bool OnObstructInteractee(IObject* interactee);
  // Attaches to a parent entity (under parentTransform, else the parent's own transform), or with
  // none moves the entity under its hub; the world position is kept and both parents are told.
  virtual void SetParent(IEntity* newParent, engine::Transform* parentTransform = nullptr);
  // Where the transform must be for the main collider's bottom edge to lie on the line y.
  virtual engine::Vec3 PositionAfterSettingBottom(float y);
  virtual void OnChildAttached(IEntity* /*child*/) {}
  virtual void OnChildRemoved(IEntity* /*child*/) {}
  // Called on the entity itself once SetParent gave it a parent entity.
  virtual void OnParentAttached() {}
  // The entity's record in the scene file; the base gives the node back unchanged.
  virtual nlohmann::ordered_json ToJSON(nlohmann::ordered_json node);
  virtual void FromJSON(const nlohmann::json& node);
  virtual std::string GetTemplateGuidForStaticObject();
  virtual bool IsReadyToUnload();
  // True for a group object, which moves and saves several child entities as one.
  virtual bool IsGroup() const { return false; }
  // True for a restricted zone: a character dragged over it shrinks until it leaves.
  virtual bool ShrinksHoveringCharacter() const { return false; }
  // False for a slide that lets a character it takes keep its pose.
  virtual bool SitsCharacterOnHandle() const { return true; }
  // The template GUID of the nearest group on this entity's object or above it; none outside a group.
  const std::string* GroupTemplateGuid() const;

  const std::string& TemplateGuid() const { return templateGuid; }
  void SetGUID(std::string guid) { templateGuid = std::move(guid); }
  const std::string& AssetPath() const { return path; }
  IEntity* Parent() const { return parent.Get(); }
  Core::Systems::InteractiveSystem* GetISystem() const { return iSystem.Get(); }
  // Binds to the hub on this object or its nearest ancestor that has one (none when there is none).
  void SetISystem();
  // The instance id of the main collider: the entity's key in its hub; -999 without a collider.
  int GetInstanceID();

  // The main collider's world box, measured once for callers that read several of its edges; an
  // empty box at the origin without a collider (the edges below read 0 then).
  engine::Bounds2D MainBounds();
  float Bottom();
  float Top();
  float Left();
  float Right();
  float Width();
  float Height();

  // Strict box overlap: entities whose boxes only touch along an edge do not overlap.
  bool IsOverlapAABB(IEntity& other);
  bool IsOverlapPoint(engine::Vec2 point);
  static float RemapValueClamped(float a, float b, float c, float d, float value);

  engine::Vec3 PositionAfterSettingTop(float y);
  engine::Vec3 PositionAfterSettingLeft(float x);
  engine::Vec3 PositionAfterSettingRight(float x);

  // Runs the action once the wait is over (default: the next frame); the routine ends with the entity.
  engine::RoutineHandle LateExec(std::function<void()> action, engine::RoutineAwaiter wait = engine::WaitNextFrame());
  engine::RoutineHandle LateExec(std::function<void()> action, std::function<bool()> condition);

  // The scene's sounds, through the hub's sound player; without a hub or a player they do nothing.
  // The player, for what goes beyond one-shots (loops, stops); none without a hub or a player.
  Core::Systems::SoundManager* SoundPlayer() const;
  // Plays the cached clip of the key (nothing for "") or the clip (nothing for none) once.
  void PlayOneShot(std::string_view key, float volume);
  void PlayOneShot(engine::AudioClip* clip, float volume);
  // The clip of the key (else of the fallback), cached by the player from then on; none without a
  // player.
  engine::AudioClip* SoundClip(std::string_view key);
  engine::AudioClip* SoundClip(std::string_view key, std::string_view fallback);
  // The key when it names a clip, else the fallback when that does, else ""; without a player the
  // key as it is, since nothing can say what it names.
  std::string SoundKey(std::string_view key, std::string_view fallback);

 private:
  engine::Routine LateExecRoutine(std::function<void()> action, engine::RoutineAwaiter wait);
  engine::Vec2 ColliderOffset();
};

}  // namespace Core::Entities
