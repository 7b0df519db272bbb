#pragma once

#include "engine/core/Component.h"

namespace Core::Entities {
class IEntity;
class IObject;
}

namespace Core::Systems {

// The scene's recipe table: two partners it lists combine into something else.
class IComboSystem : public engine::Component {
 public:
  virtual void Init() {}
  // True when the table combined the dropped object with the entity (the drop then ends).
  virtual bool HandleCombination(Core::Entities::IObject* /*interactee*/, Core::Entities::IEntity* /*interactor*/) {
    return false;
  }
};

}  // namespace Core::Systems
