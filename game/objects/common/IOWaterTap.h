#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// A water tap (entity id 34): a tap turns the water on or off, and each tap colours every liquid
// carrier standing under it with the water's colour a second later.
class IOWaterTap : public IObject, public ILiquidFiller {
 public:
  static constexpr float FillWait = 1;  // seconds from the tap to the carrier's new colour

  // Content fields (keys as named):
  engine::Color liquidColor{0, 0, 1, 1};      // the water's colour, channels 0..1; blue
  engine::Ref<engine::SceneObject> watertap;  // the running water, shown while it runs; may be absent

  // Run-time state:
  bool isTap = false;  // the water runs

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Flips the water and fills the carriers under the tap; true.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // While the water runs, fills the entity when it is a liquid carrier.
  void FillWater(IEntity* entity);
  IEntity* GetEntity() override { return this; }
  engine::Color GetLiquidColor() override { return liquidColor; }
};

}  // namespace Core::Entities
