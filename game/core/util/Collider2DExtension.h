#pragma once

namespace engine {
class Collider2D;
}

namespace Library::Extensions {

// Operations on 2D colliders.
struct Collider2DExtension {
  // Copies the shape from a source of the box, polygon or circle kind into a destination of the
  // same kind, then copies the offset in every case.
  static void CopyFrom(engine::Collider2D& destination, const engine::Collider2D& source);
  // True when the world boxes overlap in x and in y (touching counts) and the other's depth lies
  // within [-999, 999].
  static bool IsOverlapping(const engine::Collider2D& self, const engine::Collider2D& other);
};

}  // namespace Library::Extensions
