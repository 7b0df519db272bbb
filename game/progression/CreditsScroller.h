#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class BoxCollider2D;
class Camera;
struct PointerEvent;
}
class Credits;

namespace Fablewick::UI {

// Lets one finger drag the credits up and down: the credits follow the finger's world-y movement.
// A second finger is ignored while the first is down.
class CreditsScroller : public engine::Component {
 public:
  static constexpr int NO_POINTER = -999;

  // Content fields (keys as named):
  engine::Ref<Credits> credits;  // the credits it drives

  // Run-time state:
  engine::Ref<engine::BoxCollider2D> box;  // 100 x 100, set on the first frame
  engine::Ref<engine::Camera> camera;
  int pId = NO_POINTER;  // the pointer that owns the drag
  float start = 0;  // the owner's last world y

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnDestroy() override;

  void PointerDown(const engine::PointerEvent& e);
  void PointerDrag(const engine::PointerEvent& e);
  void PointerUp(const engine::PointerEvent& e);

 private:
  float WorldY(const engine::PointerEvent& e) const;
};

}  // namespace Fablewick::UI
