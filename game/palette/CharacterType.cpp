/*
 * Turns a character type into its enumerator's spelling; a value outside the switch becomes its
 * decimal number, so 7 gives "7".
 */
#include "game/palette/CharacterType.h"

namespace Core::Systems::Palette {

std::string CharacterTypeName(CharacterType type) {
  switch (type) {
    case CharacterType::ADULT: return "ADULT";
    case CharacterType::KID: return "KID";
    case CharacterType::TWOLEGGED: return "TWOLEGGED";
    case CharacterType::FOURLEGGED: return "FOURLEGGED";
  }
  return std::to_string(static_cast<int>(type));
}

}  // namespace Core::Systems::Palette
