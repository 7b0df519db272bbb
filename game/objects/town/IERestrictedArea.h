#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IEMainGround.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// A restricted ground: a character dropped there shrinks to 0.4 and is taken as by the main
// ground; luggage and trolleys count as taken and stay where they are; anything else is sent off
// to near moveToPos. A character dragged over it shrinks until it leaves.
class IERestrictedArea : public IEMainGround {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> moveToPos;  // where refused objects are sent; none: let go where they are

  void VisitFields(engine::FieldVisitor& v) override;
  bool OnHandleInteractee(IObject* interactee) override;
  bool ShrinksHoveringCharacter() const override { return true; }
  // The object's drop runs again where it was sent.
  void ReleasedObject(IObject* obj);
};

}  // namespace Core::Entities
