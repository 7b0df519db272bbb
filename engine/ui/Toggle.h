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
  Event<bool> onValueChanged;
  Ref<Graphic> graphic;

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

  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace engine
