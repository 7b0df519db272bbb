#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
}

// A wall clock (id CLOCK 4161) whose hands sweep to the local time and then follow it.
class IOAnalogClock : public Core::Entities::IObject {
 public:
  static constexpr float kMaxDegreesPerFrame = 0.7f;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> sec, minutes, hours;  // the hands; a hand not set is skipped
  std::string oldSecs;                                   // kept for the content; nothing reads it
  float Time = 0;                                        // hours added to the hour hand

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 4161; it is dropped nowhere (no accepted ids).
  void Init() override;
  void IUpdate() override;
  // Each hand turns toward the time by at most 0.7 degrees.
  void UpdateClock();
  // The hands' targets at a time of day: -6 degrees a second, -6 a minute, -30 an hour (with the
  // added hours and the minutes' share).
  static engine::Quat SecondsTarget(int second);
  static engine::Quat MinutesTarget(int minute);
  static engine::Quat HoursTarget(int hour, int minute, float addedHours);
};
