/*
 * Reads the clock as text and parses it into numbers; unless all three are read, the result is
 * 0:00:00.
 */
#include "game/objects/town/TimeOfDay.h"

#include <cstdio>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/Clock.h"

TimeOfDay TimeOfDay::Now(const engine::World& world) {
  const std::string now = world.LocalClock().Format("%H %M %S");
  TimeOfDay time;
  if (std::sscanf(now.c_str(), "%d %d %d", &time.hour, &time.minute, &time.second) != 3) return {};
  return time;
}
