#pragma once

#include "game/bases/common/IOEatable.h"

namespace Core::Entities {

// The airport's food (id 3008): food that may also go onto shelves and counters (7), the
// conveyor belt (3006) and dustbins (22).
class IOFood : public IOEatable {
 public:
  void Init() override;
  // Sets isStatic and logs "static called " with the value; for the content's controls and events.
  void SetStatic(bool status);
};

}  // namespace Core::Entities
