#include "engine/core/ServiceSlot.h"

#include <vector>

namespace engine {

namespace {
// A function-local static so that slots set during static initialisation still find the list.
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void detail::RegisterServiceSlotReset(void (*reset)()) { Resets().push_back(reset); }

void ResetAllServiceSlots() {
  for (auto reset : Resets()) reset();
}

}  // namespace engine
