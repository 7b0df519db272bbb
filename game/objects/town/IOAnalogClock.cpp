/*
 * Turns three clock hands a little each frame toward angles computed afresh from the current time.
 * No state is kept between frames except the hands' own rotations, so a clock that starts wrong or
 * falls behind catches up by itself.
 */
#include "game/objects/town/IOAnalogClock.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/TimeOfDay.h"

ENGINE_REGISTER_TYPE(IOAnalogClock, "IOAnalogClock");

namespace {

void TurnToward(engine::SceneObject* hand, engine::Quat target) {
  if (!hand) return;
  const engine::Quat now = hand->transform().Rotation();
  // The dot product is the cosine of half the angle, so hands within about 0.16 degrees snap to
  // the target.
  if (engine::Quat::Angle(now, target) == 0 || engine::Quat::Dot(now, target) > 0.999999f) {
    hand->transform().SetRotation(target);
    return;
  }
  // The step is per frame, not per second: a 6 degree tick takes 9 frames, eight of 0.7 and a last
  // one of 0.4.
  hand->transform().SetRotation(engine::Quat::RotateTowards(now, target, IOAnalogClock::kMaxDegreesPerFrame));
}

}  // namespace

void IOAnalogClock::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, sec);
  ENGINE_FIELD(v, minutes);
  ENGINE_FIELD(v, hours);
  ENGINE_FIELD(v, oldSecs);
  ENGINE_FIELD(v, Time);
}

void IOAnalogClock::Init() {
  IObject::Init();
  onReleaseFilter.Reset();
  id = Core::ID::CLOCK;
}

void IOAnalogClock::IUpdate() {
  UpdateClock();
  IObject::IUpdate();
}

engine::Quat IOAnalogClock::SecondsTarget(int second) {
  return engine::Quat::AngleAxis(-6.0f * static_cast<float>(second), {0, 0, 1});
}
engine::Quat IOAnalogClock::MinutesTarget(int minute) {
  return engine::Quat::AngleAxis(-6.0f * static_cast<float>(minute), {0, 0, 1});
}
engine::Quat IOAnalogClock::HoursTarget(int hour, int minute, float addedHours) {
  // At 3:30 with nothing added the turn is 3.5, giving -105 degrees. Hours past 12 need no
  // wrapping: 15:00 gives -450, the same pose as -90.
  const float turn = static_cast<float>(hour) + addedHours + static_cast<float>(minute) / 60.0f;
  return engine::Quat::AngleAxis(-30.0f * turn, {0, 0, 1});
}

void IOAnalogClock::UpdateClock() {
  const TimeOfDay now = TimeOfDay::Now(GetWorld());
  TurnToward(sec.Get(), SecondsTarget(now.second));
  TurnToward(minutes.Get(), MinutesTarget(now.minute));
  TurnToward(hours.Get(), HoursTarget(now.hour, now.minute, Time));
}
