#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}

namespace Core::Entities {

// A seat (entity id 9): it takes one dropped object at a time, puts it at its rest point and tells
// its animator. A character parented on it takes its "Sit" pose. Characters are never saved under
// a seat: the palette's scene tabs bring them back ("CharacterState" "Sit" with the seat); the
// seat's record keeps only a held object that is not a character, under "child".
class IOChair : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 restPoint;                 // local place of the seated object, z its local depth; (0, 0, 0)
  bool characterOnly = false;             // takes only characters (100) and four-legged animals (107); false
  engine::Ref<engine::Animator> animator; // gets "chair occupied" and "idle"; the seat's own when empty

  // Run-time state:
  engine::Ref<IObject> child;             // the seated object, or none
  // (object, the seat's local x, true when seated / false when a child leaves); for seats that weigh.
  engine::Event<IObject*, float, bool> childAttached;
  engine::Event<IObject*> OnObjectAdded;  // raised with the seated object
  engine::Event<> OnObjectRemoved;        // raised when the seated object leaves

  void VisitFields(engine::FieldVisitor& v) override;

  // Id 9, the filter {4, 5, 26, 4132} and the animator; a rest point that is no number is logged
  // and taken as the seat's origin.
  void Init() override;
  bool ISChild() const { return static_cast<bool>(child); }
  // True when any direct child of the seat's object carries an object.
  bool IsOccupied() const;
  // Raises OnObjectAdded.
  void OnObjectPlaced(IObject* object);
  // Seats the object when the seat is empty (and, for a character-only seat, a character); true
  // when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  // An object whose bottom is not below the seat's falls to the seat's bottom in front of it.
  bool OnObstructInteractee(IObject* interactee) override;
  // The seated object leaving frees the seat and stands upright at scale 1.
  void OnChildRemoved(IEntity* removed) override;
  // A static seat is never picked up.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // The object record with "name" and, for a held object that is no character, "child".
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A saved "child" is rebuilt and seated again; a character, a record that names no template or
  // one that is no object is logged and skipped.
  void FromJSON(const nlohmann::json& node) override;

  static bool IsCharacter(const IEntity& entity);
  // The seating every holder of one seated object shares (the toilet too): the object is parented
  // to the holder and moves to the rest point less its own RestPoint marker, at the rest point's depth.
  static void PlaceAtRestPoint(IEntity& holder, IObject& object, engine::Vec3 restPoint);
  // The obstruction they share: an object whose bottom is not below the holder's falls to the
  // holder's bottom in front of it (true).
  static bool DropAtFoot(IEntity& holder, IObject* object);
  // True when any direct child of the holder's object carries an object.
  static bool HoldsAnyObject(const IEntity& holder);
  // The seat-record parts every holder of one seated object shares: "child" (or the key given)
  // written for a held object that is no character, and the saved one rebuilt and offered to the
  // holder.
  static void WriteSeated(IObject* held, nlohmann::ordered_json& node, const char* key = "child");
  static void RestoreSeated(IEntity& holder, const nlohmann::json& node, const char* key = "child");
};

}  // namespace Core::Entities
