#pragma once

#include "game/core/entities/IOSimple.h"

// A piece of wool (id 5038) that can go into a clothing machine (id 5039).
class IOWool : public Core::Entities::IOSimple {
 public:
  void Init() override;
};
