#pragma once

#include "engine/core/Ref.h"
#include "game/characters/MaskWear.h"
#include "game/characters/Tether.h"

namespace Core::Entities::Character_2::Wearable {

// The clinic's oxygen mask (id 5011): it hangs on its holder and is worn in the mask slot; tethered
// to its holder's area.
class IOOxygenMask : public Tethered<MaskWear> {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Entities::IObject> parentObj;  // the holder the mask hangs on; none: the hub

  // Run-time state:
  engine::Vec3 initPos;  // its local position on its holder at the start

  void VisitFields(engine::FieldVisitor& v) override;
  // As a mask, then id 5011 and the partners character, wall and ground only; starts on its holder,
  // where it notes its local position.
  void Init() override;

 protected:
  IEntity* Home() const override { return parentObj.Get(); }
};

}  // namespace Core::Entities::Character_2::Wearable
