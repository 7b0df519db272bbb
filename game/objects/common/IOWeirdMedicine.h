#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/bases/common/ITablet.h"
#include "game/bases/locations/IOEatableItem.h"

namespace Core::Entities {

// A medicine tablet (entity id 4148): eaten by a character, a weird one changes the character's
// body for 120 s (a part grows by half or shrinks to half, the character fades or takes a skin
// colour), chosen by keyValue; a normal one puts the character back to normal at once.
class IOWeirdMedicine : public Fablewick::DidivurAvuvo::IOEatableItem, public ITablet {
 public:
  static constexpr float EffectScale = 1.5f;      // a weird tablet's scale, x and y
  static constexpr float EffectSeconds = 120;     // until a weird effect goes back by itself
  static constexpr float Transparency = 0.75f;    // the whole character's alpha of effect 2

  // Content fields (keys as named):
  bool isNormalTablet = false;                         // undoes the effects instead of causing one; false
  engine::Color magicalColor = engine::Color::Clear(); // the skin colour of effect 10 (channels 0..1)
  int keyValue = 0;  // the effect, 1..11: head, fade, eyes, hands, legs, nose, mouth, small hands,
                     // small legs, skin colour, whole character; other: none; 0

  // Run-time state:
  engine::Ref<Character_2::CharacterBehaviour> character;  // the latest eater
  bool isNormal = false;                                   // the latest effect was the normal one

  void VisitFields(engine::FieldVisitor& v) override;
  // The location food's set-up, then id 4148 and the mouth, hand and pot among its partners; a
  // weird tablet whose keyValue names no effect is logged.
  void Init() override;
  bool TabletEffect(Character_2::CharacterBehaviour* eater, bool isNormalBehaviour) override;

 private:
  void Restore(Character_2::CharacterBehaviour& eater);
  void Apply(Character_2::CharacterBehaviour& eater);
};

}  // namespace Core::Entities
