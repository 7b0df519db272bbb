#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

namespace Fablewick::DidivurAvuvo {

// A window (id 2001) that slides open or shut in 2 s on each tap; a tap during a move turns it
// back from where it is.
class IOWindowLerp : public Core::Entities::IObject {
 public:
  static constexpr float MoveRate = 0.5f;  // progress per second

  // Content fields (keys as named):
  engine::Vec3 from;                        // world position shut
  engine::Vec3 to;                          // world position open
  engine::Ref<engine::SceneObject> window;  // what moves; none: taps do nothing

  // Run-time state:
  bool isShowing = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;

 private:
  engine::Routine Move(engine::Vec3 target);
  engine::RoutineHandle move_;
};

}  // namespace Fablewick::DidivurAvuvo
