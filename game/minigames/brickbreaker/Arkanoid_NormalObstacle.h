#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class ArkanoidMiniGame;

// A brick of the brick-breaker wall, with a 2D collider: contacts with a ball count as hits, and
// the hit that reaches `maxHits` breaks it: a burst of its colour, a point, and it goes.
class Arkanoid_NormalObstacle : public engine::Component {
 public:
  // Content fields (keys as named):
  float halfHeight = 0.25f;  // half the brick's height, world units; default 0.25
  float halfWidth = 0.5f;    // half the brick's width, world units; default 0.5
  int maxHits = 1;           // hits that break it, 1 or more (less: 1, logged); default 1

  // Run-time state:
  int currentHits = 0;
  engine::Ref<ArkanoidMiniGame> _arkanoidMiniGame;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCollisionEnter(const engine::Collision2D& collision) override;
  // One hit, as a ball contact makes it, at this point.
  void Hit(engine::Vec2 at);
  bool Broken() const { return broken_; }

 private:
  void Destroy(engine::Vec2 at);
  bool broken_ = false;
};
