#pragma once

#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace Library {
class LerpFunction;
}

namespace Core::Entities {

class IObject;

// An object's moves: the eased move to a target and its finish at once, the drop onto a line (a
// fall with a bounce from high up), the landing curve, and the reset to the start position. The
// running move's handle stays the object's field (moveRoutine), where the hub and the holders read
// it; the moves go through the object's position operations and play its landing sound.
class ObjectMover {
 public:
  explicit ObjectMover(IObject& object) : object_(object) {}
  ObjectMover(const ObjectMover&) = delete;
  ObjectMover& operator=(const ObjectMover&) = delete;

  // See IObject::MoveTo, FinishMove, DropTo and ResetPosition.
  void MoveTo(engine::Vec3 target, std::shared_ptr<Library::LerpFunction> description, bool isLocal);
  void FinishMove();
  void DropTo(float bottom, float z);
  engine::Routine ResetPosition(float seconds);

  // The landing curve: reaches the end at v = 0.5, bounces back 1 unit at 0.75, lands at 1.
  static float EaseOutSingleBounce(float start, float end, float v);

 private:
  engine::Routine Move(engine::Vec3 target, std::shared_ptr<Library::LerpFunction> description, bool isLocal);
  engine::Routine Fall(engine::Vec3 target);

  struct RunningMove {
    engine::Vec3 target;
    std::shared_ptr<Library::LerpFunction> description;
    bool isLocal = false;
  };

  IObject& object_;
  std::optional<RunningMove> runningMove_;  // what the object's moveRoutine is doing
};

}  // namespace Core::Entities
