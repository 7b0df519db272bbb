#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SpriteRenderer;
}

// A sprite of the scene that other objects tint and show: the scene-wide overlay of the tinted
// glasses.
// Partial: only what the tinted glasses need (its renderer); the care world's own uses are not built.
class IOSprite : public engine::Component {
 public:
  // The sprite renderer on its object; none when the object has none.
  engine::SpriteRenderer* Renderer() const;
};
