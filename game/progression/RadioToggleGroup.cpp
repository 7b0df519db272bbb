/*
 * Listens to the toggles of the group and answers a change by setting the whole group again. While
 * the group writes its own toggles updating_ is raised, so change events caused by those writes
 * return at once from OnValueChanged instead of starting another round.
 */
#include "game/progression/RadioToggleGroup.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Toggle.h"

void RadioToggleGroup::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, toggles);
  ENGINE_FIELD(v, currentOn);
}

void RadioToggleGroup::OnCreate() {
  if (toggles.empty()) return;
  engine::Ref<RadioToggleGroup> self(this);
  for (const engine::Ref<engine::Toggle>& toggle : toggles) {
    if (!toggle) continue;
    toggle->onValueChanged.Add(this, [self](bool) {
      if (self) self->OnValueChanged();
    });
  }
  // A current toggle set in the content is kept, and the states of the toggles are then left as
  // they are.
  if (!currentOn) SetCurrentToggle(toggles.front().Get());
}

void RadioToggleGroup::OnDestroy() {
  for (const engine::Ref<engine::Toggle>& toggle : toggles)
    if (toggle) toggle->onValueChanged.RemoveOwner(this);
}

void RadioToggleGroup::SetCurrentToggle(engine::Toggle* toggle) {
  updating_ = true;
  for (const engine::Ref<engine::Toggle>& t : toggles)
    if (t) t->SetIsOn(t.Get() == toggle);
  currentOn = toggle;
  updating_ = false;
}

void RadioToggleGroup::OnValueChanged() {
  if (updating_) return;
  for (const engine::Ref<engine::Toggle>& t : toggles) {
    // With A current, switching B on finds B here and switches A off; switching A off finds no
    // other toggle on and falls through to the lines that turn A on again.
    if (t && t.Get() != currentOn.Get() && t->IsOn()) {
      SetCurrentToggle(t.Get());
      return;
    }
  }
  if (engine::Toggle* on = currentOn.Get()) {
    updating_ = true;
    on->SetIsOn(true);
    updating_ = false;
  }
}

ENGINE_REGISTER_TYPE(RadioToggleGroup, "RadioToggleGroup");
