#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/characters/WornItem.h"

namespace engine {
class BoxCollider2D;
}
namespace Core::Entities {
class IOSalineStand;
}

namespace Core::Entities::Character_2::Wearable {

// The drip's band (id 5009): it belongs to its stand and is worn in the saline-band slot. Like the
// oxygen mask it stays inside its area and goes back to its stand when let go on the floor or a
// wall, or when the wearer walks out of the area. While worn it runs the drain of the bag that
// hangs on its stand; back on the stand or loose, the drain stops and the bag keeps its level.
class IOSlineBand : public WornItem {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Entities::IOSalineStand> ioSalineStand;  // the stand the band belongs to; none: the hub
  engine::Ref<engine::BoxCollider2D> restricCollid;    // the area the band stays in; none: no limit

  // Run-time state:
  engine::Vec3 initPos;             // its local position on the stand at Init
  engine::RoutineHandle salining;  // the running drain of the stand's bag; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5009, the partners character, wall and ground only; starts on its stand.
  void Init() override;
  // Worn by a character that has left the area: back to the stand. Worn, the stand's bag drains;
  // loose or on the stand, the drain stops.
  void IUpdate() override;
  // Stops a running drain; the bag keeps its level.
  void StopDrain();
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
  // Let go on the floor or a wall: back to the stand, taken.
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;

  float Xmin() const;
  float Xmax() const;
  float Ymin() const;
  float Ymax() const;
};

}  // namespace Core::Entities::Character_2::Wearable
