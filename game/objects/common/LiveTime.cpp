/*
 * Shows the world's local time through one of two endless routines, a text label or a pair of
 * hands. OnStart reads isAnalogue once, so changing it later does not swap the running routine.
 * Both routines take the hour and minute from Now as 24-hour numbers and turn them into the
 * device's form just before display. The label and the hands are looked up again on each refresh,
 * and an absent one is skipped while the routine keeps running.
 */
#include "game/objects/common/LiveTime.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/Quat.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Text.h"

namespace _Brindlewood::Scripts {

void LiveTime::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, text);
  ENGINE_FIELD(v, _waitForOneSecond);
  ENGINE_FIELD(v, isAnalogue);
  ENGINE_FIELD(v, minuteHand);
  ENGINE_FIELD(v, hourHand);
  ENGINE_FIELD(v, Angle);
}

void LiveTime::OnStart() {
  if (isAnalogue) StartRoutine(_UpdateTimeHands());
  else StartRoutine(_UpdateTime());
}

bool LiveTime::UsesTwelveHourClock(const std::string& language) { return language == "English"; }

int LiveTime::ShownHour(int hour, bool twelveHour) {
  if (!twelveHour) return hour;
  // Hours 0 and 12 both leave remainder 0 and show as 12, while 15 shows as 3.
  const int shown = hour % 12;
  return shown == 0 ? 12 : shown;
}

std::string LiveTime::ShortTime(int hour, int minute, bool twelveHour) {
  if (!twelveHour) return fmt::format("{:02}:{:02}", hour, minute);
  return fmt::format("{}:{:02} {}", ShownHour(hour, true), minute, hour < 12 ? "AM" : "PM");
}

bool LiveTime::TwelveHour() const { return UsesTwelveHourClock(GetWorld().Device().language); }

void LiveTime::Now(int& hour, int& minute) const {
  const std::string now = GetWorld().LocalClock().Format("%H %M");
  // The format gives two digits, a space and two digits, so "09 05" is cut at 0 and 3 and read as
  // 9 and 5.
  hour = std::stoi(now.substr(0, 2));
  minute = std::stoi(now.substr(3, 2));
}

std::string LiveTime::NowText() const {
  int hour = 0, minute = 0;
  Now(hour, minute);
  return ShortTime(hour, minute, TwelveHour());
}

engine::Routine LiveTime::_UpdateTime() {
  auto show = [this](const std::string& shown) {
    engine::Text* label = text.Get();
    if (!label || label->text == shown) return;
    label->text = shown;
    GetWorld().GetLog().Infof("{} shows {}", Owner().Name(), shown);
  };
  std::string shown = NowText();
  show(shown);
  // Every second until the minute has changed once, then on the minute.
  while (true) {
    co_await engine::WaitSeconds(1);
    const std::string now = NowText();
    // The one-second polling finds the minute boundary to within about a second; the 60-second
    // waits then start from there.
    const bool changed = now != shown;
    shown = now;
    show(shown);
    if (changed) break;
  }
  while (true) {
    co_await engine::WaitSeconds(60);
    show(NowText());
  }
}

void LiveTime::SetHands(int hour, int minute) {
  if (engine::SceneObject* hand = minuteHand.Hand())
    hand->transform().SetLocalRotation(engine::Quat::Euler(0, 0, -6.0f * static_cast<float>(minute)));
  if (engine::SceneObject* hand = hourHand.Hand()) {
    // The whole-number division moves the hour hand in 6 degree steps: 3:30 gives 15 + 2 = 17
    // steps, or 102 degrees plus the offset. Hour 15 adds a full turn and points the same way.
    const float turn = 6.0f * static_cast<float>(5 * hour + minute / 12) + hourHand.OffsetAngle();
    hand->transform().SetLocalRotation(engine::Quat::Euler(0, 0, -turn));
  }
}

engine::Routine LiveTime::_UpdateTimeHands() {
  while (true) {
    int hour = 0, minute = 0;
    Now(hour, minute);
    SetHands(ShownHour(hour, TwelveHour()), minute);
    co_await engine::WaitSeconds(1);
  }
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::LiveTime, "LiveTime");
