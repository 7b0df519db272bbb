#pragma once

#include "game/core/entities/ID.h"

namespace Fablewick::Airport2 {

// The airport's entity type ids, beside Core::ID. Routing compares numbers only: 3001 to 3006 are
// also the stone-age ids, and 3006 is in every IOSimple's accepted list, so objects of the two
// tables with one number are one kind.
struct Airport2_ID : ::Core::ID {
  static constexpr int BAG = 3001;
  static constexpr int AirplaneShelf = 3002;
  static constexpr int TOWEL = 3003;
  static constexpr int TV = 3004;
  static constexpr int GLASS = 3005;
  static constexpr int CONVEYOR_BELT = 3006;
  static constexpr int SIMPLE = 3007;
  static constexpr int FOOD = 3008;
  static constexpr int CAR = 3009;
  static constexpr int TROLLEY = 3010;
  static constexpr int SIDEWALL = 3011;
  static constexpr int GIFTPAPER = 3012;
  static constexpr int CC = 3013;
};

}  // namespace Fablewick::Airport2
