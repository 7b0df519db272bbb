/*
 * Translates marker colours into pen colours and log names, with both switches falling back to red
 * for a value outside the enumerators, such as 9.
 */
#include "game/objects/common/colors.h"

namespace Core::Entities {

engine::Color PenColourOf(colors colour) {
  switch (colour) {
    case colors::RED: return {1, 0, 0, 1};
    case colors::BLUE: return {0, 0, 1, 1};
    case colors::GREEN: return {0, 1, 0, 1};
    case colors::WHITE: return {1, 1, 1, 1};
    // The float divisor keeps the fraction: 235 / 255 is about 0.92, where whole-number division
    // would give 0.
    case colors::yellow: return {1, 235 / 255.0f, 4 / 255.0f, 1};
    case colors::violet: return {1, 0, 1, 1};
  }
  return {1, 0, 0, 1};
}

std::string_view NameOf(colors colour) {
  switch (colour) {
    case colors::RED: return "RED";
    case colors::BLUE: return "BLUE";
    case colors::GREEN: return "GREEN";
    case colors::WHITE: return "WHITE";
    case colors::yellow: return "yellow";
    case colors::violet: return "violet";
  }
  return "RED";
}

}  // namespace Core::Entities
