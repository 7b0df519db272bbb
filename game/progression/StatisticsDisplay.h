#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

// Shows the stored coin count anywhere outside the HUD.
class StatisticsDisplay : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Text> coinsText;  // the label; none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnStart() override;
  void OnDisable() override;
  void UpdateVisuals();
};
