#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IEntity.h"

namespace engine {
class Collider2D;
}
namespace Library {
class LerpFunction;
}

namespace Core::Entities {

// An entity the player can pick up, drag, drop and tap. It owns at most one pointer at a time
// (-999 when none), is keyed in its hub by its touch collider, moves through MoveTo and saves the
// base object record of the scene file.
class IObject : public IEntity {
 public:
  std::string Category;
  bool isWallMount = false;
  bool isStatic = false;
  bool IsUnlockable = false;
  bool canSink = false;
  engine::Vec2 offset;
  engine::Vec2 touchPoint;
  int draggingPointerId = EMPTY;
  engine::RoutineHandle moveRoutine;
  engine::Ref<engine::Collider2D> touchCollider;
  engine::Ref<engine::Collider2D> interacteeCollider;
  engine::Vec3 StartPosition;
  engine::Ref<IEntity> hoverInteractor;

  void VisitFields(engine::FieldVisitor& v) override;

  // Makes sure the touch and partner colliders exist and records the start position.
  void OnCreate() override;
  void InitInCreateMode() override {}
  void OnRegistered() override;
  void OnUnRegistered() override;
  // The base object record: "name", "guid", "path", "pos_x", "pos_y", "pos_z" (en-US number text)
  // and "rot" [x, y, z, w]. An object without a template GUID lying directly under the hub gives
  // back the node unchanged, so the scene writer skips it.
  nlohmann::json ToJSON(nlohmann::json node) override;
  void FromJSON(const nlohmann::json& node) override;

  // 1 when the other lies farther (larger z), -1 when nearer, 0 when level: sorting by it puts the
  // farthest first.
  virtual int CompareTo(IObject& other);
  // Called by the hub every frame.
  virtual void IUpdate() {}
  // The checks every world-position change passes through; gives the position to apply.
  virtual engine::Vec3 OnPositionUpdate(engine::Vec3 position);
  // The instance id of the touch collider: the object's key in the hub's object table.
  virtual int GetTouchableInstanceID();
  // Takes the pointer unless one already owns the object; gives the owner or none.
  virtual IObject* OnPointerDown(engine::Vec2 point, int pointerId);
  virtual void OnSelected() {}
  virtual IObject* OnPointerDrag(engine::Vec2 point, int pointerId);
  virtual void AutoScrolled() {}
  virtual IObject* OnPointerUp(engine::Vec2 point, int pointerId);
  virtual void OnMoved(engine::Vec2 /*step*/) {}
  // The drop protocol: what happens to the object where it was let go.
  virtual void OnReleased();
  virtual bool OnHoverEnter(IEntity* /*entity*/) { return false; }
  virtual bool OnHover(IEntity* /*entity*/) { return true; }
  virtual void OnHoverExit(IEntity* /*entity*/) {}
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

  engine::Vec3 Position();
  void SetPosition(engine::Vec3 position);
  engine::Vec3 LocalPosition();
  void SetLocalPosition(engine::Vec3 position);
  bool IsSelected() const { return draggingPointerId != EMPTY; }
  bool IsStatic() const { return isStatic; }
  void SetIsStatic(bool value) { isStatic = value; }
  engine::RoutineHandle MoveRoutine() const { return moveRoutine; }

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
  void StopAllRoutinesOnObject();

 private:
  engine::Routine Move(engine::Vec3 target, std::shared_ptr<Library::LerpFunction> description, bool isLocal);
  engine::Collider2D* FetchCollider(const char* childName, const engine::Collider2D* shapeFrom,
                                    std::string_view layerName);
};

}  // namespace Core::Entities
