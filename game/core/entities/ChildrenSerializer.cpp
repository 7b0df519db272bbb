/*
 * Assigns the entity's id in Init and registers the type by name with the engine.
 */
#include "game/core/entities/ChildrenSerializer.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void ChildrenSerializer::Init() { id = Core::ID::CHILDREN_SERIALIZER; }

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::ChildrenSerializer, "ChildrenSerializer");
