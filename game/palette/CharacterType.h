#pragma once

#include <string>

namespace Core::Systems::Palette {

// The kind of a palette character.
enum class CharacterType { ADULT = 0, KID = 1, TWOLEGGED = 2, FOURLEGGED = 3 };

// The palette's character tabs; 0 asks for every character.
enum class CharacterCategory {
  Cat_FourLegged = 1,
  Dog_FourLegged = 2,
  Cow_FourLegged = 3,
  Bear_FourLegged = 4,
  Cat_TwoLegged = 5,
  Dog_TwoLegged = 6,
  Cow_TwoLegged = 7,
  Bear_TwoLegged = 8,
  Custom_TwoLegged = 9,
  RecentCharacters = 10,
};

// Which creator template a new custom character starts from.
enum class CreatorType { HUMAN = 0, ALIEN = 1, MONSTER = 2, TRIBAL = 3, PIRATE = 4, FAIRY = 5 };

// The enumerator's name, as analytics reports it; the number for values outside the list.
std::string CharacterTypeName(CharacterType type);

}  // namespace Core::Systems::Palette
