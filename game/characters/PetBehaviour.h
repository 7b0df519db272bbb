#pragma once

#include "game/palette/PaletteObject.h"

// The simplest palette pet (entity id 106): only a character's hand takes it; anywhere else the
// scene's main ground catches it.
class PetBehaviour : public Core::Systems::Palette::PaletteObject {
 public:
  // Content fields (keys as named): none of its own.

  void Init() override;
};
