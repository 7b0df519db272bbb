#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Toggle;

// Keeps at most one of its toggles on (exactly one unless allowSwitchOff). Toggles join while they
// are active and enabled, in the order they were enabled.
class ToggleGroup : public Component {
 public:
  // Content fields (keys as named):
  bool allowSwitchOff = false;  // all toggles of the group may be off

  void VisitFields(FieldVisitor& v) override;
  // Once every toggle of the scene joined: switches the first on when none is and switching off is
  // not allowed, and keeps only the first of several that are on.
  void OnStart() override;

  bool AnyTogglesOn() const;
  std::vector<Toggle*> ActiveToggles() const;
  std::vector<Toggle*> Toggles() const;
  void SetAllTogglesOff(bool notify = true);
  // Called by a toggle that turned on: turns every other toggle of the group off.
  void NotifyToggleOn(Toggle& toggle, bool notify = true);
  void EnsureValidState();

 private:
  friend class Toggle;
  void Register(Toggle& toggle);
  void Unregister(Toggle& toggle);

  // Run-time state:
  std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
