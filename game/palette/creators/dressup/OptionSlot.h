#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}

namespace DressUp {

// One option slot of the dress-up screen: shows the sprite it is given on its own renderer.
class OptionSlot : public engine::Component {
 public:
  // Run-time state:
  engine::Ref<engine::SpriteRenderer> renderer;  // its own, taken when it is created

  void OnCreate() override;
  void SetSprite(engine::Sprite* sprite);
};

}  // namespace DressUp
