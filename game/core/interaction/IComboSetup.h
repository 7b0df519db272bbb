#pragma once

#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
}
namespace Core::Entities {
class IEntity;
}

namespace Core::Systems {

// One recipe: the two partner templates and the template of what they become.
struct IComboSetup {
  engine::Ref<Core::Entities::IEntity> interactee;
  engine::Ref<Core::Entities::IEntity> interactor;
  engine::Ref<Core::Entities::IEntity> preparedObj;

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Core::Systems
