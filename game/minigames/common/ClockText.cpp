/*
 * Formats seconds as clock text, dropping fractions: 59.9 gives "0:59".
 */
#include "game/minigames/common/ClockText.h"

#include <cmath>

#include <fmt/format.h>

std::string ClockText(double seconds) {
  // The negated test also turns NaN into 0.
  if (!(seconds > 0)) seconds = 0;
  const auto minutes = static_cast<long long>(std::floor(seconds / 60));
  const auto rest = static_cast<int>(std::fmod(seconds, 60));
  return fmt::format("{}:{:02}", minutes, rest);
}
