#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace Core::Systems::TelePort {
class IOLift;
}

namespace Core::Entities {

// A lift's call button (entity id LIFTBUTTON): a tap works the lift's doors on its own floor, or
// sends the lift to the button's scene.
class IOLiftButton : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::Systems::TelePort::IOLift> iOLift;  // the lift it works; default none
  bool isSameFloor = false;                               // the button of the lift's own floor; default false
  std::string sceneName;                                  // the floor it sends the lift to; default ""

  void VisitFields(engine::FieldVisitor& v) override;
  // Id LIFTBUTTON; never dragged.
  void Init() override;
  // False without a lift; otherwise the lift's same-floor or floor-button action, true.
  bool OnTap(engine::Vec2 point, int pointerId) override;
};

}  // namespace Core::Entities
