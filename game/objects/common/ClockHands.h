#pragma once

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace _Brindlewood::Scripts {

// One hand of an analogue clock face.
struct ClockHands {
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> hand;  // the object turned to show the time; none: not shown
  float offsetAngle = 0;  // degrees added to the hour hand's turn (the face's own tilt)

  engine::SceneObject* Hand() const { return hand.Get(); }
  float OffsetAngle() const { return offsetAngle; }

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, hand);
    ENGINE_FIELD(v, offsetAngle);
  }
};

}  // namespace _Brindlewood::Scripts
