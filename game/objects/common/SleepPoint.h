#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace Core {

// The offset of a character's or animal's resting point; a bed shifts its sleep position by it.
class SleepPoint : public engine::Component {
 public:
  engine::Vec2 sleepPoint;

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core
