#pragma once

namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}

namespace Core::Entities {

// A tablet a character's mouth eats: its effect on the eater.
class ITablet {
 public:
  virtual ~ITablet() = default;
  // Applies the effect to the character, told whether the character is normal now; answers whether
  // the character is normal afterwards (the mouth keeps the answer).
  virtual bool TabletEffect(Character_2::CharacterBehaviour* character, bool isNormalBehaviour) = 0;
};

}  // namespace Core::Entities
