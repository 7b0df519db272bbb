#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/entities/IEntity.h"

namespace Core::Systems {

// The scene's trash, the entity "Trash" the hub makes under itself: dumped objects stay here,
// inactive, until the scene unloads, unless they dispose of themselves.
class TrashSystem : public Core::Entities::IEntity {
 public:
  std::vector<engine::Ref<Core::Entities::IObject>> list;

  // Empties the list.
  void Init() override;
  // Asks the object to dispose of itself first; otherwise parents it here, deactivates it and
  // keeps it in the list.
  void Dump(Core::Entities::IObject* object);
};

}  // namespace Core::Systems
