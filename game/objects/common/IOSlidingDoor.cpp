#include "game/objects/common/IOSlidingDoor.h"

#include <algorithm>
#include <limits>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"

namespace _Brindlewood::Scripts {

void IOSlidingDoor::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, limitCollider);
  ENGINE_FIELD(v, leftWindow);
  ENGINE_FIELD(v, rightWindow);
  ENGINE_FIELD(v, overlap);
}

void IOSlidingDoor::Init() {
  const float width = Width();
  leftThreshold = leftWindow ? (width + leftWindow->Width()) / 2 - overlap : 0;
  rightThreshold = rightWindow ? (width + rightWindow->Width()) / 2 - overlap : 0;
  if (engine::BoxCollider2D* box = limitCollider.Get()) {
    const engine::Bounds2D bounds = box->Bounds();
    leftLimit = bounds.min.x + width / 2;
    rightLimit = bounds.max.x - width / 2;
  } else {
    leftLimit = std::numeric_limits<float>::lowest();
    rightLimit = std::numeric_limits<float>::max();
  }
}

engine::Vec3 IOSlidingDoor::OnPositionUpdate(engine::Vec3 position) {
  const engine::Vec3 now = transform().Position();
  position.x = std::clamp(position.x, leftLimit, std::max(leftLimit, rightLimit));
  position.y = now.y;
  position.z = now.z;
  if (position.x >= now.x) {
    if (IObject* pane = leftWindow.Get()) {
      engine::Vec3 at = pane->transform().Position();
      if (position.x - at.x > leftThreshold) {
        at.x = position.x - leftThreshold;
        pane->SetPosition(at);
      }
    }
  } else if (IObject* pane = rightWindow.Get()) {
    engine::Vec3 at = pane->transform().Position();
    if (at.x - position.x > rightThreshold) {
      at.x = position.x + rightThreshold;
      pane->SetPosition(at);
    }
  }
  return IOSimple::OnPositionUpdate(position);
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IOSlidingDoor, "IOSlidingDoor");
