/*
 * Lets a rail take a wall-mounted object whose bottom edge is at or below the rail's top, then
 * lifts it so that edge rests there.
 */
#include "game/objects/town/IEWallOnly.h"

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IEWallOnly, "IEWallOnly");

bool IEWallOnly::OnHandleInteractee(IObject* interactee) {
  if (!interactee || !interactee->isWallMount) return false;
  GetWorld().GetLog().Info("IEWallOnly ka OnHandleInteractee");
  const float top = Top();
  if (interactee->Bottom() > top) return false;
  engine::Vec3 target = interactee->PositionAfterSettingBottom(top);
  // Only z is replaced: a rail at z 5 with depth 2 gives 3.
  target.z = transform().Position().z - depth;
  interactee->MoveTo(target, nullptr, false);
  return true;
}

}  // namespace Core::Entities
