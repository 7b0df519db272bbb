#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/characters/WornItem.h"

namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}

namespace Core::Entities::Character_2::Wearable {

// A plaster (id 4149), worn on a hand or the mouth: which one is decided while it is dragged over
// the character. Held a second over a hand or the mouth, the plaster sprites of that place show as a
// preview; worn, the plaster itself turns invisible since those sprites show instead.
class IOPlasterBandage : public WornItem {
 public:
  // Content fields (keys as named): the worn item's.

  // Run-time state:
  engine::Ref<CharacterBehaviour> character;  // the character hovered, or none
  bool isHovering = false;                    // over a hand or the mouth now
  bool isMouth = false;                       // the last place hovered was the mouth
  bool isRight = false;                       // ... the right hand
  bool isLeft = false;                        // ... the left hand
  engine::RoutineHandle previewRoutine;       // the running preview, if any

  void Init() override;
  // Starts the preview after a hover has lasted, stops it once the hover ends.
  void IUpdate() override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // A hand or the mouth: remembers which and the character they belong to.
  bool OnHoverEnter(Core::Entities::IEntity* entity) override;
  bool OnHover(Core::Entities::IEntity* entity) override;
  void OnHoverExit(Core::Entities::IEntity* entity) override;
  // The slot's order, and the plaster's own sprite turns fully transparent.
  void SetSortingOrder(int order) override;

  // After 1 s the plaster sprites of the hovered place show at alpha 0.8.
  engine::Routine Hovering();
  // Hides the preview again, unless the plaster is worn.
  void HoverStop();
  // Taken off: its own sprite is visible again.
  void OnRemoved();
};

}  // namespace Core::Entities::Character_2::Wearable
