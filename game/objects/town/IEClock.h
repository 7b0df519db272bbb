#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// A digital clock label: the local hour and minute, without leading zeros (9:5).
class IEClock : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Text> timer;  // the label; none: nothing shown

  void VisitFields(engine::FieldVisitor& v) override;
  void OnFixedStep() override;
};
