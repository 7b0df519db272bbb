#pragma once

#include <vector>

#include "engine/math/Vec2.h"

namespace engine {

class Collider2D;
class Rigidbody2D;

struct ContactPoint2D {
  Vec2 point;       // world space
  Vec2 normal;      // points from the other collider toward the receiving one
  float separation = 0;  // negative while the shapes overlap
};

// What a contact callback receives. The pointers are valid during the callback only.
struct Collision2D {
  Collider2D* collider = nullptr;           // the other object's collider
  Collider2D* otherCollider = nullptr;      // the receiving object's own collider
  Rigidbody2D* rigidbody = nullptr;         // the other collider's body, if any
  Rigidbody2D* otherRigidbody = nullptr;    // the receiving collider's body, if any
  std::vector<ContactPoint2D> contacts;     // empty on exit
  Vec2 relativeVelocity;                    // the other body's velocity minus the receiver's
};

}  // namespace engine
