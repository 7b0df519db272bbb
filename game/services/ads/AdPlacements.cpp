/*
 * Turns placement numbers into names through a table indexed by the enum value.
 */
#include "game/services/ads/AdPlacements.h"

namespace {
// Keep the order of the enum: Coins is 8 and must stay at index 8.
constexpr const char* kNames[] = {"Default",   "LevelSelection",  "Scene",
                                  "CharacterSlot", "Character", "Object",
                                  "CharacterObject", "CharacterAnimation", "Coins",
                                  "MiniGame",  "IronSource"};
}

bool IsKnownPlacement(AdPlacements placement) {
  const int i = static_cast<int>(placement);
  // Both ends are tested, as a cast number can lie outside the enum.
  return i >= 0 && i < static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
}

const char* PlacementName(AdPlacements placement) {
  return IsKnownPlacement(placement) ? kNames[static_cast<int>(placement)] : "Unknown";
}
