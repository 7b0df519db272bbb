#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace Core {

// Where a holder places this object: a hand puts it at -restPoint turned by rotationInDegrees.
class RestPoint : public engine::Component {
 public:
  engine::Vec2 restPoint;
  float rotationInDegrees = 0;

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core
