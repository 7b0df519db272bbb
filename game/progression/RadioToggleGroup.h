#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Toggle;
}

// Radio buttons from plain toggles: exactly one stays on. Turning another on makes it the current
// one; turning the current one off turns it back on.
class RadioToggleGroup : public engine::Component {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::Toggle>> toggles;  // the group, in order; default none
  engine::Ref<engine::Toggle> currentOn;  // the one on; none: the first toggle at creation

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnDestroy() override;

  void SetCurrentToggle(engine::Toggle* toggle);

 private:
  void OnValueChanged();

  bool updating_ = false;  // SetCurrentToggle's own changes are not answered again
};
