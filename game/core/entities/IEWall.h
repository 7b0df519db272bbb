#pragma once

#include <array>

#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "game/core/entities/IEntity.h"

namespace Core::Entities {

// A wall: an object dropped on it falls to the first surface below that takes it, stays when it is
// wall-mounted, or else drops to the wall's foot.
class IEWall : public IEntity {
 public:
  static constexpr int HitCapacity = 10;
  // How far the downward search reaches.
  static constexpr float RayLength = 1000;

  // Content fields (keys as named):
  float width = 50;   // the wall's collider size, world units
  float height = 50;
  float depth = 50;   // how far behind the wall's z an object dropped to its foot lands
  // The settings of the downward ray; its layer mask becomes the entity layer at Init.
  engine::ContactFilter2D contactFilter;

  // Run-time state:
  std::array<engine::RaycastHit2D, HitCapacity> hits;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Refuses an object whose lower edge is below the wall's; any other goes to HandleGroundBelow.
  bool OnHandleInteractee(IObject* interactee) override;
  // Casts a ray down from the object and hands it to the nearest surface hit whose id the object
  // accepts (grounds, id GROUND, are passed over); without one it stays when wall-mounted or drops
  // to the wall's foot. Always true.
  virtual bool HandleGroundBelow(IObject* interactee);
};

}  // namespace Core::Entities
