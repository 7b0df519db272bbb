#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOLiquidChainLink.h"

namespace Core::Entities {

// The lab's funnel (id FUNNEL): what a flask pours into it drains, each frame, into the first
// beaker of the chain.
class IOFunnel : public IOLiquidChainLink {
 public:
  IOFunnel() : IOLiquidChainLink(Core::ID::FUNNEL) {}

 protected:
  void PassOn(IOBeaker& next) override;
};

}  // namespace Core::Entities
