#pragma once

#include "game/bases/common/IOEatableAdvanced.h"

namespace Fablewick::DidivurAvuvo {

// Cuttable food of the location sets: a cooking pot (2052), a mouth and the ground surface take it.
class IOEatableItem : public Core::Entities::IOEatableAdvanced {
 public:
  // Content fields: none (the prepared food's).

  // The prepared food's set-up, those partners, and cuttable from the start.
  void Init() override;
};

}  // namespace Fablewick::DidivurAvuvo
