#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/objects/common/ClockHands.h"

namespace engine {
class Text;
}

namespace _Brindlewood::Scripts {

// A clock of the scene showing the device's local time (the world's local clock): as the short
// time text of the device's culture, refreshed on the minute, or with analogue hands turned every
// second.
class LiveTime : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Text> text;  // the digital label; none: nothing shown
  float _waitForOneSecond = 1;  // read by no code
  bool isAnalogue = false;  // hands instead of the label
  ClockHands minuteHand;  // turned -6 degrees a minute
  ClockHands hourHand;  // turned -30 degrees an hour, moving on every 12 minutes
  float Angle = 0;  // read by no code

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;

  engine::Routine _UpdateTime();
  engine::Routine _UpdateTimeHands();
  // Turns the hands to the time: minute -6 m degrees, hour -(6 (5 h + m div 12) + offset) degrees.
  void SetHands(int hour, int minute);

  // The device culture's short time: "h:mm AM" for English devices, "HH:mm" for the others.
  static bool UsesTwelveHourClock(const std::string& language);
  static std::string ShortTime(int hour, int minute, bool twelveHour);
  // The hour as the short time shows it: 1 to 12 on a 12-hour device, 0 to 23 otherwise.
  static int ShownHour(int hour, bool twelveHour);

 private:
  // The local time now, hours 0 to 23.
  void Now(int& hour, int& minute) const;
  std::string NowText() const;
  bool TwelveHour() const;
};

}  // namespace _Brindlewood::Scripts
