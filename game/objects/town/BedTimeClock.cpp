/*
 * Keeps a label showing the world's time of day. OnStart begins an endless coroutine that reads
 * the current TimeOfDay at each pass, formats it through TextAt and writes it to the label.
 */
#include "game/objects/town/BedTimeClock.h"

#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "game/objects/town/TimeOfDay.h"

ENGINE_REGISTER_TYPE(BedTimeClock, "BedTimeClock");

void BedTimeClock::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, label); }

void BedTimeClock::OnStart() { StartRoutine(Tick()); }

engine::Routine BedTimeClock::Tick() {
  co_await engine::WaitSeconds(1);
  while (true) {
    Spawn();
    co_await engine::WaitSeconds(0.7);
  }
}

void BedTimeClock::Spawn() {
  if (engine::Text* shown = label.Get()) shown->text = getTime();
}

std::string BedTimeClock::getTime() const {
  const TimeOfDay now = TimeOfDay::Now(GetWorld());
  return TextAt(now.hour, now.minute);
}

std::string BedTimeClock::TextAt(int hour, int minute) {
  // Hours 0 and 12 both become 00 and differ only in the suffix: 0:05 is "00 : 05 am", 12:05 is
  // "00 : 05 pm".
  return dualNumber(hour % 12) + " : " + dualNumber(minute) + " " + (hour >= 12 ? "pm" : "am");
}

std::string BedTimeClock::dualNumber(int n) { return n < 10 ? "0" + std::to_string(n) : std::to_string(n); }
