#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}

namespace Core::Entities {

// A seat (entity id 9): it takes one object, puts it at its rest point and tells its animator.
// Partial: the seat's own dragging, saving and the cat's seat point are not built yet.
class IOChair : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 restPoint;                 // local place of the seated object; (0, 0, 0)
  bool isCharacterOnly = false;           // takes only characters and four-legged animals; false
  engine::Ref<engine::Animator> animator; // gets the trigger "chair occupied"; may be absent

  // Run-time state:
  engine::Ref<IObject> child;             // the seated object, or none
  engine::Event<IObject*> childAttached;  // raised when an object was seated

  void VisitFields(engine::FieldVisitor& v) override;

  // Id 9 and its partner filter.
  void Init() override;
  bool ISChild() const { return static_cast<bool>(child); }
  // Seats the object when the seat is empty; true when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  // The seated object leaving frees the seat.
  void OnChildRemoved(IEntity* removed) override;
};

}  // namespace Core::Entities
