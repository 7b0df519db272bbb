#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/characters/MaskWear.h"

namespace engine {
class BoxCollider2D;
}

namespace Core::Entities::Character_2::Wearable {

// The clinic's oxygen mask (id 5011): it hangs on its holder and is worn in the mask slot. It can
// be pulled about only inside its area; let go on the floor or a wall, or left behind by a wearer
// who walks out of the area, it goes back to its holder.
class IOOxygenMask : public MaskWear {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Entities::IObject> parentObj;    // the holder the mask hangs on; none: the hub
  engine::Ref<engine::BoxCollider2D> restricCollid;  // the area the mask stays in; none: no limit

  // Run-time state:
  engine::Vec3 initPos;  // its local position on the holder at Init

  void VisitFields(engine::FieldVisitor& v) override;
  // As a mask, then id 5011 and the partners character, wall and ground only; starts on its holder.
  void Init() override;
  // Worn by a character that has left the area: back to the holder.
  void IUpdate() override;
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
  // Let go on the floor or a wall: back to the holder, taken.
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;

  // The area's world bounds.
  float Xmin() const;
  float Xmax() const;
  float Ymin() const;
  float Ymax() const;
};

}  // namespace Core::Entities::Character_2::Wearable
