/*
 * Keeps a suitcase between the scene's two markers by borrowing the trolley's static helpers: Init
 * reads the limits once, and each position update clamps x before the base class sees it.
 */
#include "game/bases/care/IOLuggage.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/care/IOTrolleyConnect.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOLuggage, "IOLuggage");

void IOLuggage::Init() {
  IOSimple::Init();
  onReleaseFilter.RemoveInteractors({Core::ID::CHARACTER_HAND});
  IOTrolleyConnect::ReadLimits(GetWorld(), leftLimit, rightLimit);
}

engine::Vec3 IOLuggage::OnPositionUpdate(engine::Vec3 position) {
  position.x = IOTrolleyConnect::ClampToLimits(position.x, leftLimit, rightLimit);
  return IOSimple::OnPositionUpdate(position);
}

}  // namespace Core::Entities
