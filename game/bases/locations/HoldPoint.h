#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace Fablewick::DidivurAvuvo {

// The point by which an object hangs (in its own local space): a stand or a tree puts that point,
// not the object's centre, on its hook.
class HoldPoint : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Vec2 holdPoint;  // local offset of the hanging point, world units; (0, 0)

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Fablewick::DidivurAvuvo
