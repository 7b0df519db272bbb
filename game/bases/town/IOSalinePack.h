#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// The drip's saline bag (id 5020): it hangs on a drip stand, and its liquid runs down while the
// stand's band is worn by a patient. Its level is not saved: a rebuilt bag starts full.
class IOSalinePack : public IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 hangingPoint;                 // the bag's hook point in its own coordinates; (0, 0, 0)
  engine::Vec3 starts, ends;                 // the liquid's local position when full and when empty; (0, 0, 0)
  engine::Ref<engine::SceneObject> saline;   // the liquid object; none: no level shown

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 5020; the liquid starts full.
  void Init() override;
  // The liquid runs down: every 0.1 s it moves towards the empty mark by the frame time × 0.3 of
  // the way left, until it is less than 0.1 above the mark. Stopped, it stays where it is.
  engine::Routine DecrasingLiquid();
};

}  // namespace Core::Entities
