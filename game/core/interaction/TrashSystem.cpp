/*
 * Collects dumped objects by moving them under this entity and switching them off.
 */
#include "game/core/interaction/TrashSystem.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/IObject.h"

namespace Core::Systems {

void TrashSystem::Init() { list.clear(); }

void TrashSystem::Dump(Core::Entities::IObject* object) {
  // A true result from OnDump means the object handled its own disposal, so it is not listed.
  if (!object || object->OnDump()) return;
  object->SetParent(this);
  object->Owner().SetActive(false);
  list.emplace_back(object);
}

}  // namespace Core::Systems

ENGINE_REGISTER_TYPE(Core::Systems::TrashSystem, "TrashSystem");
