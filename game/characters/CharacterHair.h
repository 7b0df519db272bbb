#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/bases/care/IOHoverModify.h"

namespace Core::Entities {
struct HairStyle;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// A hair object (entity id 5014) that recolours its character's hair: while something hovers over
// it, the hair blends towards the chosen colour; on request it cycles through a list of colours.
class CharacterHair : public IOHoverModify {
 public:
  // Content fields (keys as named):
  engine::Ref<CharacterBehaviour> character;  // whose hair it recolours; none

  // Run-time state:
  engine::Color targetHairColor{0, 0, 0, 0};                   // the colour to blend to; transparent black
  engine::Color lastTargetHairColor = engine::Color::White();  // the previous target; white
  engine::Color lastHairColor = engine::Color::White();        // the hair's colour when the blend started
  float lerpTime = 0;                                          // blend position, 0 to 0.9; kept between hovers
  engine::Color tempColor = engine::Color::White();            // the colour of the last blend step
  engine::RoutineHandle colorChangeRoutine;                    // the running colour cycle, if any

  void VisitFields(engine::FieldVisitor& v) override;
  void InitID() override;
  // The blend towards targetHairColor, a twentieth of the way every 0.1 s; once lerpTime reaches
  // 0.9 the hair takes the target itself.
  engine::Routine Change() override;

  // Remembers the character, joins its hub and takes its hair colour as the blend's start.
  void Set_Character(CharacterBehaviour* owner);
  // A new target restarts the blend; the same target again keeps its position.
  void SelectHairColor(engine::Color color);
  // Stops the cycle and puts the style's sprites on the hair.
  void SetHairStyle(const HairStyle& style);
  // Stops the cycle and starts a new one over the colours; an empty list keeps the hair's colour
  // (logged) and starts none.
  void ChangeHairColor(std::vector<engine::Color> colors);
  // The cycle over the colours, not started: blends to each in turn, 1 s apart, without end.
  engine::Routine ChangeColor(std::vector<engine::Color> colors);

 private:
  void StopCycle();
  void SetHair(engine::Color color);
  engine::Color HairColor() const;
};

}  // namespace Core::Entities::Character_2
