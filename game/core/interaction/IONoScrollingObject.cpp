/*
 * Sets the fixed camera position once from the hub; without a hub, camPosition keeps its old
 * value, and no limits or levels are filled in.
 */
#include "game/core/interaction/IONoScrollingObject.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IONoScrollingObject::Init() {
  if (Core::Systems::InteractiveSystem* hub = GetISystem())
    camPosition = {hub->cameraPosition.x, hub->cameraPosition.y, 0};
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IONoScrollingObject, "IONoScrollingObject");
