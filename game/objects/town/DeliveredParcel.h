#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

// The parcel machine's delivery spot: it remembers the gift waiting there.
class DeliveredParcel : public Core::Entities::IObject {
 public:
  // Run-time state:
  engine::Ref<Core::Entities::IEntity> gift;  // the gift waiting at the spot

  // Any child leaving the spot clears the gift.
  void OnChildRemoved(Core::Entities::IEntity* child) override;
};
