#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Graphic;
class ToggleGroup;

// An on/off switch. A click flips it; onValueChanged fires only on a real change. In a group, turning
// one on turns the others off, and the last one on cannot be turned off unless the group allows it.
// The graphic (a check mark) is shown only while on.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  // Content fields (keys as named; also "isOn" and "group" below):
  Ref<Graphic> graphic;  // shown only while on (a check mark)

  // Run-time state:
  Event<bool> onValueChanged;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(const PointerEvent& event) override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void UpdateGraphic();

  // Content fields (keys as named):
  bool isOn_ = false;  // starts on
  Ref<ToggleGroup> group_;  // the group it joins; none: on its own
};

}  // namespace engine
