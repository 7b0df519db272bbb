#pragma once

#include "engine/math/Color.h"

namespace Core::Entities {

class IEntity;

// A source of liquid (a tap, a juicer, a pot, a jug): the carrier it fills takes its colour.
class ILiquidFiller {
 public:
  virtual ~ILiquidFiller() = default;
  virtual IEntity* GetEntity() = 0;
  // Colour channels 0..1.
  virtual engine::Color GetLiquidColor() = 0;
};

}  // namespace Core::Entities
