#pragma once

#include "game/minigames/combinepixel/CombinePixel_Screen.h"
#include "game/minigames/common/ColliderClick.h"

// An answer screen of combine pixel, on an object with a 2D collider that takes the taps: it shows
// either the union of the pattern screens or a decoy that never equals it.
class CombinePixel_Option : public CombinePixel_Screen {
 public:
  static constexpr int MinDecoyCells = 3, MaxDecoyCells = 9;
  static constexpr int MaxSpread = 2;  // a decoy's size lies within this of the answer's, as drawn

  // Content fields (keys as named):
  int index = 0;  // the answer this option gives; its position in the game's options

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void Init(CombinePixel* game) override;
  // A decoy: 3 to 9 distinct cells, about as many as the answer holds, never the answer itself.
  void CreatePattern() override;
  void OnClick();

 private:
  ColliderClick click_;
};
