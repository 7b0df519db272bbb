#pragma once

namespace engine {
class World;
}

// The device's local time of day as the town's clocks read it (the world's local clock).
struct TimeOfDay {
  int hour = 0;  // 0 to 23
  int minute = 0;
  int second = 0;

  static TimeOfDay Now(const engine::World& world);
};
