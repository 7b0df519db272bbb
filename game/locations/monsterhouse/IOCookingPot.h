#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class SpriteRenderer;
}

namespace Fablewick::DidivurAvuvo {

// The monster house's cooking pot (id 2052): food that may go into a pot moves it to its next
// state and turns its contents and steam toward the food's colour within 1 s; the food is used up.
class IOCookingPot : public Core::IOSimpleTap, public Core::Entities::ILiquidFiller {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> liquid;  // the contents
  engine::Ref<engine::SpriteRenderer> effect;  // the steam
  float changeTime = 1;                        // seconds the colour change runs (it is complete after 1 s)
  engine::Vec2 colliderOffset;                 // the main box collider's offset and size at set-up
  engine::Vec2 colliderSize{1, 1};

  // Run-time state:
  float incTime = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  Core::Entities::IEntity* GetEntity() override { return this; }
  engine::Color GetLiquidColor() override;

 private:
  engine::Routine ChangeColour(engine::Color from, engine::Color to);
  engine::RoutineHandle change_;
};

}  // namespace Fablewick::DidivurAvuvo
