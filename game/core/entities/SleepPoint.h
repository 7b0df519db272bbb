#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

namespace Core {

// The offset of a character's or animal's resting point; a bed shifts its sleep position by it.
class SleepPoint : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Vec2 sleepPoint;  // the offset a bed takes off its sleeping point (x mirrored for a right bed); (0, 0)

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core
