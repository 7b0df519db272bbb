#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace Core {

// Where a holder places this object: a hand puts it at -restPoint turned by rotationInDegrees.
class RestPoint : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Vec2 restPoint;        // the offset of the point that rests in the holder, local units; (0, 0)
  float rotationInDegrees = 0;   // the turn a hand gives the object, degrees about z; 0

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core
