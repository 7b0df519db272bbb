#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

namespace engine {

class Collider2D;

// One hit of a ray query. Empty (false) when the ray hit nothing; the collider reads empty once it
// is destroyed.
struct RaycastHit2D {
  Ref<Collider2D> collider;
  Vec2 point;      // where the ray enters the shape (the origin when it starts inside)
  Vec2 normal;     // surface normal at the point (against the ray when it starts inside)
  float distance = 0;
  float fraction = 0;  // of the query distance

  explicit operator bool() const { return collider.Get() != nullptr; }
};

}  // namespace engine
