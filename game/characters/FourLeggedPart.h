#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IEntity.h"

namespace Core::Entities::FourLegged {
class FourLeggedBehaviour;
}

// An entity attached to a four-legged animal (its back seat, its mouth): it knows its animal and
// joins the animal's hub, so that what is dropped on it reaches it through the drop protocol.
class FourLeggedPart : public Core::Entities::IEntity {
 public:
  // Content fields (keys as named): none.

  // Run-time state:
  engine::Ref<Core::Entities::FourLegged::FourLeggedBehaviour> fourLegged;  // the owner, set by ReInitialize

  virtual void ReInitialize(Core::Entities::FourLegged::FourLeggedBehaviour* owner);
};
