#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IEWall.h"

namespace engine {
class SceneObject;
}

namespace Core::Entities {

// A sloping wall from p1 (upper end) down to p2: an object let go above the slope at its x drops
// onto it (never below limit); one let go below it is refused.
class SideWall : public IEWall {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> p1;  // the upper end of the slope; none: a plain wall
  engine::Ref<engine::SceneObject> p2;  // the lower end; none: a plain wall
  float yDown = 0;                      // lowers the slope's height, world units; 0
  float limit = 0;                      // the lowest bottom an object is dropped to, world y; 0

  void VisitFields(engine::FieldVisitor& v) override;
  bool OnHandleInteractee(IObject* interactee) override;
  // The slope's height for an object at x whose bottom lies |bottom - y| below its y, clamped
  // between the ends, less yDown. Ends at one x make a level wall at p1's height (logged).
  float SlopeHeight(float x, float y, float bottom);
};

}  // namespace Core::Entities
