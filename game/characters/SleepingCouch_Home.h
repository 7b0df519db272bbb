#pragma once

#include "game/bases/common/IOChair.h"

// The home couch (entity id 4139): a seat like any chair under an id of its own, which only the cat
// pet lists among the places it may be dropped on.
class SleepingCouch_Home : public Core::Entities::IOChair {
 public:
  // Content fields (keys as named): IOChair's.

  void Init() override;
};
