#pragma once

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Ref.h"
#include "game/bases/locations/IOEatableItem.h"

namespace engine {
class Sprite;
}

namespace Fablewick::DidivurAvuvo {

// An ice cream (id 2101) that stands in a mug holder; the machine changes its picture. The pictures
// advance over all ice creams together: once the shared count has passed the list, every further
// change shows the first picture.
class IOIceCreamMonster : public IOEatableItem {
 public:
  // The count all ice creams share for the whole run (one per world), never reset.
  struct SharedCount : engine::EngineSystem {
    using engine::EngineSystem::EngineSystem;
    int count = 0;
  };

  // Content fields (keys as named):
  std::vector<engine::Ref<engine::Sprite>> iceCreamSprites;  // the pictures in order; none: no change

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void SetIceCreamSprites();
  int count() const;
};

}  // namespace Fablewick::DidivurAvuvo
