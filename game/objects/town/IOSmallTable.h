#pragma once

#include "game/bases/common/IOChair.h"

namespace Core::Entities {

// A small table: a seat for one object that may also stand on a shelf or counter top (id 7).
class IOSmallTable : public IOChair {
 public:
  // The seat's set-up, and ground surfaces (7) accepted.
  void Init() override;
  // Picked up, its main collider is on again.
  void OnSelected() override;
};

}  // namespace Core::Entities
