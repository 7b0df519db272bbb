#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/Tether.h"
#include "game/characters/WornItem.h"

namespace Core::Entities {
class IOSalineStand;
}

namespace Core::Entities::Character_2::Wearable {

// The drip's band (id 5009): it belongs to its stand and is worn in the saline-band slot; tethered
// to its stand's area. While worn it runs the drain of the bag that hangs on its stand; back on
// the stand or loose, the drain stops and the bag keeps its level.
class IOSlineBand : public Tethered<WornItem> {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Entities::IOSalineStand> ioSalineStand;  // the stand the band belongs to; none: the hub

  // Run-time state:
  engine::RoutineHandle salining;  // the running drain of the stand's bag; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5009, the partners character, wall and ground only; starts on its stand.
  void Init() override;
  // As a tethered item; then worn, the stand's bag drains; loose or on the stand, the drain stops.
  void IUpdate() override;
  // Stops a running drain; the bag keeps its level.
  void StopDrain();

 protected:
  IEntity* Home() const override;
};

}  // namespace Core::Entities::Character_2::Wearable
