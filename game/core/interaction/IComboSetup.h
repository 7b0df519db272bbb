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
  // Content fields (keys as named; the partners match either way round, by template GUID):
  engine::Ref<Core::Entities::IEntity> interactee;  // template of one partner
  engine::Ref<Core::Entities::IEntity> interactor;  // template of the other partner
  engine::Ref<Core::Entities::IEntity> preparedObj;  // template of what the two become

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace Core::Systems
