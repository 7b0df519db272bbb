#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOLiquidChainLink.h"

namespace Core::Entities {

// A beaker of the lab's chain (id BEAKER): full while liquid still arrives, it passes the liquid on
// to the next beaker.
class IOBeaker : public IOLiquidChainLink {
 public:
  IOBeaker() : IOLiquidChainLink(Core::ID::BEAKER) {}

  void OnHoverExit(IEntity* entity) override;

 protected:
  void PassOn(IOBeaker& next) override;
};

}  // namespace Core::Entities
