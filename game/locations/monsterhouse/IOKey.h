#pragma once

#include "game/core/entities/IOSimple.h"

namespace Fablewick::DidivurAvuvo {

// The key (id 2012) that comes out of the ice-cream machine: held over a closed gift box it opens
// it, without a sound. A gift box is taken as its hover partner, or the hover would never reach it.
class IOKey : public Core::Entities::IOSimple {
 public:
  void Init() override;
  bool OnHoverEnter(Core::Entities::IEntity* entity) override;
  // True over a gift box, open or closed; a closed one opens.
  bool OnHover(Core::Entities::IEntity* entity) override;
};

}  // namespace Fablewick::DidivurAvuvo
