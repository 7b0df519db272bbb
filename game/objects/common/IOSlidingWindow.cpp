/*
 * A drag moves the pane freely to the pointer in world space, and KeepInRange then puts it back on
 * its straight track, at the end of the drag and again on each frame. OnStart has to run before
 * the first of these corrections, because it records the local height and depth they write back.
 */
#include "game/objects/common/IOSlidingWindow.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"

namespace _Brindlewood::Scripts {

void IOSlidingWindow::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, minX);
  ENGINE_FIELD(v, maxX);
}

void IOSlidingWindow::OnStart() {
  const engine::Vec3 local = transform().LocalPosition();
  yPos = local.y;
  zPos = local.z;
}

void IOSlidingWindow::OnDrag(const engine::PointerEvent& event) {
  engine::Camera* camera = engine::Camera::Main(GetWorld());
  if (!camera) return;
  const engine::Vec3 at = camera->ScreenToWorldPoint({event.position.x, event.position.y, 0});
  // Only x and y come from the pointer; the pane's own world z is kept.
  transform().SetPosition({at.x, at.y, transform().Position().z});
}

void IOSlidingWindow::OnEndDrag(const engine::PointerEvent&) {
  // Corrected first, so that the log shows the x where the pane comes to rest.
  KeepInRange();
  GetWorld().GetLog().Infof("{} slid to local x {:.2f}", Owner().Name(), transform().LocalPosition().x);
}

void IOSlidingWindow::OnFrame() { KeepInRange(); }

void IOSlidingWindow::KeepInRange() {
  const engine::Vec3 local = transform().LocalPosition();
  // std::clamp needs a lower bound no greater than the upper one, which the inner max ensures:
  // with minX 2 and maxX 1 both bounds become 2 and the pane stays at 2.
  transform().SetLocalPosition({std::clamp(local.x, minX, std::max(minX, maxX)), yPos, zPos});
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IOSlidingWindow, "IOSlidingWindow");
