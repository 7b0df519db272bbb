/*
 * Hands liquid down the chain: a full beaker still receiving fills the next with its own colour,
 * any other clears the next one's isLiquidAdding.
 */
#include "game/objects/common/IOBeaker.h"

#include "engine/core/TypeRegistry.h"

namespace Core::Entities {

void IOBeaker::PassOn(IOBeaker& next) {
  if (IsCarrierFull() && isLiquidAdding) {
    next.isLiquidAdding = true;
    next.FillCarrier(liquidColor);
  } else {
    next.isLiquidAdding = false;
  }
}

void IOBeaker::OnHoverExit(IEntity* entity) {
  IOLiquidFiller::OnHoverExit(entity);
  nextDrinkSoundTime = 0;
  nextPourSoundTime = 0;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOBeaker, "IOBeaker");
