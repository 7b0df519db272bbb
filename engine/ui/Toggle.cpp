/*
 * Holds an on/off state and keeps it in step with a check graphic, a group and listeners. Clicks
 * and setters meet in Set, which stores the state and updates the graphic before the group
 * switches the others off, and fires its own event last. Enabling joins the group and disabling
 * leaves it, but the reference stays, so enabling again rejoins.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

ENGINE_REGISTER_TYPE(Toggle, "Toggle");

void Toggle::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  ENGINE_FIELD(v, isOn_);
  ENGINE_FIELD(v, group_);
  ENGINE_FIELD(v, graphic);
}

void Toggle::OnEnable() {
  if (ToggleGroup* g = group_.Get()) {
    g->Register(*this);
    // A toggle that is already on when it joins wins over those on before it.
    if (isOn_ && g->IsActiveAndEnabled()) g->NotifyToggleOn(*this);
  }
  UpdateGraphic();
}

void Toggle::OnDisable() {
  Selectable::OnDisable();
  if (ToggleGroup* g = group_.Get()) g->Unregister(*this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group == group_.Get()) return;
  if (ToggleGroup* old = group_.Get()) old->Unregister(*this);
  group_.Reset(group);
  // An inactive toggle just keeps the reference; OnEnable registers it later.
  if (group && IsActiveAndEnabled()) {
    group->Register(*this);
    if (isOn_ && group->IsActiveAndEnabled()) group->NotifyToggleOn(*this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) return;
  ToggleGroup* g = group_.Get();
  const bool grouped = g && g->IsActiveAndEnabled() && IsActiveAndEnabled();
  // The last toggle on in a group that must keep one stays on.
  if (!on && grouped && !g->allowSwitchOff && g->ActiveToggles().size() <= 1) return;
  isOn_ = on;
  UpdateGraphic();
  // Handlers of the other toggles run inside NotifyToggleOn and may destroy this one, so self is
  // tested before any member is used again.
  Ref<Toggle> self(this);
  if (on && grouped) g->NotifyToggleOn(*this, notify);
  if (notify && self) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn_);
}

void Toggle::UpdateGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace engine
