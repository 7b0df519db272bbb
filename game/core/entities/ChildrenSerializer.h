#pragma once

#include "game/core/entities/IEntity.h"

namespace Core::Entities {

// A marker entity: its only behaviour is its id, CHILDREN_SERIALIZER.
class ChildrenSerializer : public IEntity {
 public:
  void Init() override;
};

}  // namespace Core::Entities
