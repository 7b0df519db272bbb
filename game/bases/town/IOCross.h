#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class BoxCollider2D;
class SceneObject;
class SpriteRenderer;
}

namespace Core::Entities {

// The cross of the treasure hunt (id CROSS): drawn on the ground where the treasure lies, hidden
// until the treasure map is touched, then found by the shovel, which digs the box up to its end
// place and shows the treasure. Its set-up is its own (the prop's does not run).
class IOCross : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> sprite;    // the cross drawing; none: the renderer on its object
  engine::Ref<engine::BoxCollider2D> coll;       // what the shovel finds; none: its main collider; off at first
  engine::Ref<IObject> treasurebox;              // the buried box the dig raises; none: nothing rises
  engine::Ref<IObject> Treasure;                 // shown when the box is up; hidden at first; none
  engine::Ref<engine::SceneObject> endpos;       // its local position is where the box rises to; none: no rise
  engine::Ref<engine::SpriteRenderer> hiddenarea;  // the dug ground, faded in by the dig; none

  // Run-time state:
  bool digStarted = false;  // a shovel has begun digging here: one dig per cross

  void VisitFields(engine::FieldVisitor& v) override;
  // Id CROSS; the sprite and collider taken, the collider off, the treasure hidden.
  void Init() override;
};

}  // namespace Core::Entities
