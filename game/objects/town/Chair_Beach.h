#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}

namespace Core::Entities {

// A beach chair (id 9): a seat for one object, with a place of its own for the cat pet. Its record
// holds the seated object under "child" (never a character); it belongs in a wrapper, which
// keeps that record among its parts'.
class Chair_Beach : public IObject {
 public:
  // Content fields (keys as named):
  bool characterOnly = false;       // only characters (100) are seated; false
  engine::Vec3 restPoint;           // local seat point, z its local depth; (0, 0, 0)
  engine::Vec3 catRestPoint;        // local seat point of the cat pet; (0, 0, 0)

  // Run-time state:
  engine::Ref<engine::Animator> animator;  // its own: "chair occupied", "idle"
  engine::Ref<IObject> child;              // the seated object, or none
  engine::Event<IObject*, float, bool> childAttached;  // (object, the chair's local x, sat down / left)

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 9, grounds (4), walls (5) and boundaries (26) accepted, its animator.
  void Init() override;
  bool IsOccupied() const;
  // Seats one object (only a character when characterOnly), never its own parent.
  bool OnHandleInteractee(IObject* interactee) override;
  // An object whose lower edge is not below the chair's drops at its foot, 1 nearer.
  bool OnObstructInteractee(IObject* interactee) override;
  // A static chair is never picked up.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  // The seated object leaving frees the chair and stands upright at scale 1.
  void OnChildRemoved(IEntity* removed) override;
  // {"child": the seated object's record} when it is no character (100, 107); else the node given.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A saved "child" is rebuilt and seated again.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
