/*
 * Hands the funnel's liquid colour to the next beaker and empties the funnel, but only once
 * nothing is being poured into it.
 */
#include "game/objects/common/IOFunnel.h"

#include "engine/core/TypeRegistry.h"
#include "game/objects/common/IOBeaker.h"

namespace Core::Entities {

void IOFunnel::PassOn(IOBeaker& next) {
  if (IsCarrierEmpty() || isLiquidAdding) {
    next.isLiquidAdding = false;
    return;
  }
  next.FillCarrier(liquidColor);
  next.isLiquidAdding = true;
  EmptyTheCarrier();
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOFunnel, "IOFunnel");
