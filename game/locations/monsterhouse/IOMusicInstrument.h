#pragma once

#include "game/core/entities/IOSimple.h"

namespace Fablewick::DidivurAvuvo {

// A musical instrument (id 2016) that goes into the gift box's holders.
class IOMusicInstrument : public Core::Entities::IOSimple {
 public:
  void Init() override;
};

}  // namespace Fablewick::DidivurAvuvo
