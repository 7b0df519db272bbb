#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/physics/ContactFilter2D.h"
#include "game/core/entities/DropResolver.h"
#include "game/core/entities/IEntity.h"
#include "game/core/entities/ObjectMover.h"
#include "game/core/entities/WaterBehaviour.h"
#include "game/core/entities/WaterData.h"
#include "game/core/scenes/SceneConfig.h"

namespace engine {
class Collider2D;
class SpriteRenderer;
}
namespace Library {
class LerpFunction;
}
namespace Core::Systems {
class FrameTable;
}
enum class IslandNames;

namespace Core::Entities {

// An entity the player can pick up, drag, drop and tap. It owns at most one pointer at a time
// (-999 when none), follows it with a smoothed lag, tracks the entity it hovers over and, when let
// go, runs the drop protocol that decides who takes it. It is keyed in its hub by its touch
// collider, moves through MoveTo and DropTo and saves the base object record of the scene file.
// The moves, the drop protocol, the life in water and the hidden-scene trigger each live in a class
// of their own (ObjectMover, DropResolver, WaterBehaviour, HiddenSceneTrigger); the operations here
// hand on to them, and they call back into the object's hooks.
class IObject : public IEntity {
 public:
  static constexpr int CollidersCapacity = 100;  // results a partner query keeps at most
  static constexpr float scalingLerpSpeed = 5;
  static constexpr float LerpSpeed = 5;
  // Candidates closer in depth than this are ordered by distance instead of depth.
  static constexpr float CloseDepth = 0.07f;
  // A drop target farther below than this makes the object fall with a bounce.
  static constexpr float FallThreshold = 2;
  static constexpr float LowestY = -20;

  // The pointer owning an object, read as an int (EMPTY when none). A pointer taking the object wakes
  // its frame seats: the hub's pass lets idle objects sleep (see FrameTable).
  class PointerOwner {
   public:
    explicit PointerOwner(IObject& object) : object_(object) {}
    PointerOwner(const PointerOwner&) = delete;
    PointerOwner& operator=(const PointerOwner&) = delete;
    PointerOwner& operator=(int pointerId);
    operator int() const { return id_; }  // NOLINT: reads as the id it holds

   private:
    IObject& object_;
    int id_ = EMPTY;
  };

  // Read by the hub's frame pass on every object: declared first, beside the entity's parent
  // (IEntity's last field), so that the pass reads one cache line per object.
  PointerOwner draggingPointerId{*this};  // run-time state: the owning pointer, EMPTY (-999) when none
  // Content fields (keys as named):
  bool isStatic = false;  // takes pointers but is never selected, never follows, never runs the drop
  std::string Category;  // category label of the object; characters write it into their record; ""
  bool isWallMount = false;  // hangs on walls: a wall keeps it where it is dropped
  float sceneTopAfterBanner = 0;  // highest y (world units) the object may take; recomputed on every move
  bool IsUnlockable = false;  // belongs to the coin-unlockable family ("<guid>_unlockable" preference)
  bool canSink = false;  // in water it sinks with the water's depth instead of floating
  engine::Vec2 speedMultiplier{10, 10};  // follow gain per second, x and y
  // The partner query's settings; everything but the trigger inclusion comes with the template.
  engine::ContactFilter2D contactFilter;
  engine::Ref<engine::Collider2D> touchCollider;  // the collider pointers hit; made when missing
  engine::Ref<engine::Collider2D> interacteeCollider;  // the collider that finds partners; made when missing
  std::string characterAnimNameOnHandleByCharacter;  // animation a character plays holding it; ""
  std::string PetCharacterAnimName;  // the same for the cat pet; ""
  bool disableOnCharacterInteraction = false;  // read when a character's hand takes the object
  bool disableOnPetInteraction = false;  // read when the cat pet takes the object
  float characterAnimDurationOnHandleByCharacter = 4;  // seconds that animation plays
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderersList;  // renderers given the water material
  WaterData waterData;  // the object's look in water: materials, foam, wave
  float waterHeightOffset = 0;  // distance (world units) from the object's y to its own water line

  // Run-time state:
  engine::Vec2 offset;  // grab offset: position minus pointer at pointer-down; the lift raises y
  engine::Vec2 speed;  // the last frame's follow step
  engine::Vec2 prevPos, currPos;  // follow bookkeeping: position before the step, pointer target
  engine::Vec2 touchPoint;  // the latest world point of the owning pointer
  engine::RoutineHandle moveRoutine;
  engine::RoutineHandle localRotationRoutine;
  engine::Vec2 dragVector;  // the last position change
  engine::Quat rotation = engine::Quat::Identity();  // tilt target while floating
  bool isInsideWater = false;
  engine::RoutineHandle localScaleRoutine;
  engine::Vec3 StartPosition;  // where the object was made; others may set it
  engine::Ref<IEntity> hoverInteractor;  // the current hover partner
  float distanceCount = 0;  // squared distance left before the next underwater bubble
  engine::RoutineHandle floatRoutine;

  // Set on the types that keep the base IUpdate, so the hub's pass steps them without a virtual call.
  static constexpr uint8_t kKeepsBaseStepHook = engine::Component::kFirstOwnHook;
  template <class T>
  static constexpr uint8_t FrameHooksOf() {
    uint8_t hooks = engine::Component::FrameHooksOf<T>();
    if constexpr (std::is_same_v<decltype(&T::IUpdate), void (IObject::*)()>) hooks |= kKeepsBaseStepHook;
    return hooks;
  }

  // Empties the object's slots in the hubs' frame tables.
  ~IObject() override;

  void VisitFields(engine::FieldVisitor& v) override;

  // Makes sure the touch and partner colliders exist and records the start position.
  void OnCreate() override;
  // A held object is stepped every frame: its frame seats wake.
  void OnParentAttached() override;
  void InitInCreateMode() override {}
  // Frees the object's copy of the water material.
  void OnDestroy() override;
  // Content binds "TriggerHiddenScene" with the text "world,scene name,scene id,bundle name".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // Joins the hub's object and touch tables; the partner query then includes trigger colliders.
  void OnRegistered() override;
  void OnUnRegistered() override;
  // The base object record: "name", "guid", "path", "pos_x", "pos_y", "pos_z" (en-US number text)
  // and "rot" [x, y, z, w]. An object without a template GUID lying directly under the hub gives
  // back the node unchanged, so the scene writer skips it.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
  // Where the hub rebuilt the object from its saved record. A parent keeps a world pose as a local
  // one, and turning it back can miss the saved numbers by a float step; so while the object still
  // stands where its record put it, ToJSON writes the record's own numbers, and a room saves the
  // same bytes however often it is reopened.
  void SetRecordPose(engine::Vec3 position, engine::Quat rotation);
  // Back at the pose of its record at once (a running move arrives first): a surface's rebuild puts
  // its objects back as they were saved, whatever landing them again on it did.
  void ReturnToRecordPose();

  // 1 when the other lies farther (larger z), -1 when nearer, 0 when level: sorting by it puts the
  // farthest first.
  virtual int CompareTo(IObject& other);
  // Called by the hub every frame: follows the owning pointer and tilts in water.
  virtual void IUpdate();
  // The base step with its test for an idle object inline: most objects are neither held nor held
  // by an entity (only those can be in water), so the hub's pass spares them the call.
  // False when the object is idle (neither held by a pointer nor by an entity): its base step does
  // nothing until one takes it, which wakes its frame seats.
  bool BaseStep() {
    if ((!isStatic && IsSelected()) || parent) IObject::IUpdate();
    return IsSelected() || parent;
  }
  // True when the object's type keeps the base IUpdate (known only for types made by their registered
  // name or AddComponent<T>; others read false and are stepped through the virtual call).
  bool KeepsBaseStep() const { return (FrameHooks() & kKeepsBaseStepHook) != 0; }
  // A hub's frame table seats the object at the index (and unseats it); see FrameTable.
  void TakeFrameSeat(Core::Systems::FrameTable* table, size_t index) { frameSeats_.push_back({table, index}); }
  void LeaveFrameSeat(Core::Systems::FrameTable* table);
  // Marks the object's frame seats to be stepped again (the pass lets idle objects sleep).
  void WakeFrameSeats();
  // The checks every world-position change passes through (the clamp under the banner); gives the
  // position to apply.
  virtual engine::Vec3 OnPositionUpdate(engine::Vec3 position);
  // The instance id of the touch collider: the object's key in the hub's object table.
  virtual int GetTouchableInstanceID();
  // Takes the pointer unless one already owns the object; gives the owner or none.
  virtual IObject* OnPointerDown(engine::Vec2 point, int pointerId);
  // Picked up: leaves what held it for the hub at the drag depth, stops its move, rises 1.5 units
  // above the finger and sounds. In water it only stops floating.
  virtual void OnSelected();
  virtual IObject* OnPointerDrag(engine::Vec2 point, int pointerId);
  // The input scrolls the camera under the dragged object: it closes 30% of the gap to the finger.
  virtual void AutoScrolled();
  virtual IObject* OnPointerUp(engine::Vec2 point, int pointerId);
  // Hidden and without colliders at its start position for the given seconds, then dropped there.
  virtual engine::Routine ResetPosition(float seconds);
  // Every position change, before it is applied (ignored for a static object): keeps the last step,
  // spawns bubbles under water and, while a pointer owns the object, tracks the hover partner.
  virtual void OnMoved(engine::Vec2 step);
  // The drop protocol: the hover partner first, then the entities under the object nearest first
  // (take, recipe, obstruction, merge), else the scene's main ground.
  virtual void OnReleased();
  // True only for a decorate-mode trash bin that wants the hover.
  virtual bool OnHoverEnter(IEntity* entity);
  virtual bool OnHover(IEntity* /*entity*/) { return true; }
  virtual void OnHoverExit(IEntity* entity);
  virtual bool OnTap(engine::Vec2 /*point*/, int /*pointerId*/) { return false; }
  // The entity's answer whether it takes this object.
  virtual bool OnHandleInteractor(IEntity* entity);
  virtual void DestroySceneObject();
  virtual void PlayGroundHitSound();
  virtual void PlayPickSound();
  // Asked by the trash; true when the object was disposed.
  virtual bool OnDump() { return false; }
  // True when the object consumed the back action.
  virtual bool OnBackButton() { return false; }
  // Asked by a wall the object is dropped on, with the floor's y and the depth z behind the wall:
  // true when the object takes that floor itself (a bouncing ball); the wall then places nothing.
  virtual bool TakeWallFloor(float /*floorY*/, float /*depthZ*/) { return false; }
  // True for a locked group: the touch input offers nothing inside it to its members while it is
  // locked (IsUnlocked false).
  virtual bool IsLockGroup() const { return false; }

  engine::Vec3 Position();
  void SetPosition(engine::Vec3 position);
  engine::Vec3 LocalPosition();
  void SetLocalPosition(engine::Vec3 position);
  void SetLocalRotation(engine::Quat value);
  // Turns toward the rotation at 5 per second (an inactive object only stops a running turn).
  void SetLocalRotationLerped(engine::Quat value);
  engine::Vec3 LocalScale();
  void SetLocalScale(engine::Vec3 value);
  // Grows toward the scale at 5 per second (an inactive object takes it at once).
  void SetLocalScaleLerped(engine::Vec3 value);
  bool IsSelected() const { return draggingPointerId != EMPTY; }
  bool IsStatic() const { return isStatic; }
  void SetIsStatic(bool value) { isStatic = value; }
  bool CanSink() const { return canSink; }
  engine::ContactFilter2D& ContactFilter() { return contactFilter; }
  engine::RoutineHandle MoveRoutine() const { return moveRoutine; }
  float WaterHeightOffset() const { return waterHeightOffset; }
  // True when the object is not coin-unlockable or was unlocked (preference "<guid>_unlockable").
  bool IsUnlocked();
  void SetIsUnlocked(bool value);

  // The collider pointers hit: the child "TouchCollider", made in the main collider's kind and
  // shape on the touchable layer when missing.
  engine::Collider2D* TouchCollider();
  // The collider whose overlaps find partners: the child "InteracteeCollider", made from the touch
  // collider on the interactable layer when missing.
  engine::Collider2D* InteracteeCollider();
  void ToggleAllColliders(bool enabled);

  // The one way objects move: z goes to the target at once, any running move is replaced (its
  // callbacks never run), and the move eases x and y there as the description says (none: linear,
  // step 5 x the frame time). An object that is not active and enabled is placed at once.
  void MoveTo(float x, float y, float z, std::shared_ptr<Library::LerpFunction> description, bool isLocal);
  void MoveTo(engine::Vec3 target, std::shared_ptr<Library::LerpFunction> description, bool isLocal) {
    MoveTo(target.x, target.y, target.z, std::move(description), isLocal);
  }
  // Puts the lower edge on the line at depth z: more than 2 units down it falls with one bounce and
  // one landing sound (26 frames), otherwise it moves there.
  void DropTo(float bottom, float z);
  // Bobs up and down by the height about the current position until stopped.
  void StartFloating(float height);
  void StopFloating();
  // Every sprite renderer of the object wears the water material, at the object's water line and
  // in the colour.
  void SetWaterMaterial(engine::Color color);
  // The renderers get the normal material back, the object stands upright and a floating object
  // loses its foam and wave.
  void SetDefaultMaterial();
  // Sends "Scene_Opened" and opens the scene in play mode; content binds it to an event.
  void TriggerHiddenScene(IslandNames world, const std::string& sceneName, const std::string& sceneId,
                          const std::string& bundleName);
  // The play configuration TriggerHiddenScene opens its scene with: "playMode", "sceneId",
  // "bundleName", "worldName", "nextSceneType" in this order.
  static SceneConfig HiddenSceneConfiguration(IslandNames world, const std::string& sceneId,
                                              const std::string& bundleName);
  void UpdateCoinsEarned(int coins);
  void StopAllRoutinesOnObject();
  // A running move arrives at once: the object takes its target (z as it stands) and the move's
  // end callback runs.
  void FinishMove();

  // The entities under the object that may take it, nearest first (close depths by distance).
  std::vector<IEntity*> GetCastedInteractors();

  // The landing curve: reaches the end at v = 0.5, bounces back 1 unit at 0.75, lands at 1.
  static float EaseOutSingleBounce(float start, float end, float v);

 private:
  engine::Routine Lift();
  engine::Routine ScaleTo(engine::Vec3 target);
  engine::Routine RotateTo(engine::Quat target);
  engine::Collider2D* FetchCollider(const char* childName, const engine::Collider2D* shapeFrom,
                                    std::string_view layerName);
  void UpdateHover();

  struct RecordPose {
    engine::Vec3 position;
    engine::Quat rotation;
  };
  struct FrameSeat {
    Core::Systems::FrameTable* table;
    size_t index;
  };

  engine::RoutineHandle lift_;
  std::vector<FrameSeat> frameSeats_;  // the frame-table slots holding the object
  std::optional<RecordPose> recordPose_;
  ObjectMover mover_{*this};
  DropResolver drop_{*this};
  WaterBehaviour water_{*this};
};

}  // namespace Core::Entities
