#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class BoxCollider2D;
}

namespace _Brindlewood::Scripts {

// A sliding door: it moves only sideways inside its limit box and pulls the pane beside it along
// once the gap between them would open (the panes overlap by `overlap`).
class IOSlidingDoor : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::BoxCollider2D> limitCollider;  // the box the door slides in; none: no limits
  engine::Ref<Core::Entities::IObject> leftWindow;   // the pane on its left; none
  engine::Ref<Core::Entities::IObject> rightWindow;  // the pane on its right; none
  float overlap = 0.1f;  // how far the door and a pane overlap, world units; 0.1

  // Run-time state:
  float leftThreshold = 0, rightThreshold = 0;  // the widest gap to each pane's centre
  float leftLimit = 0, rightLimit = 0;  // the door's x range

  void VisitFields(engine::FieldVisitor& v) override;
  // Thresholds and limits; its id and partners stay as the template sets them.
  void Init() override;
  engine::Vec3 OnPositionUpdate(engine::Vec3 position) override;
};

}  // namespace _Brindlewood::Scripts
