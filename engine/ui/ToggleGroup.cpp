/*
 * Holds references to the joined toggles and settles which of them may be on. A toggle that turns
 * on calls NotifyToggleOn, which switches off the rest, while Toggle::Set asks ActiveToggles
 * whether the last one may go off. List order is joining order, and it decides which toggle
 * EnsureValidState favours.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Toggle.h"

namespace engine {

ENGINE_REGISTER_TYPE(ToggleGroup, "ToggleGroup");

void ToggleGroup::VisitFields(FieldVisitor& v) { ENGINE_FIELD(v, allowSwitchOff); }

void ToggleGroup::OnStart() { EnsureValidState(); }

void ToggleGroup::Register(Toggle& toggle) {
  for (const auto& t : toggles_)
    if (t.Get() == &toggle) return;
  toggles_.emplace_back(&toggle);
}

void ToggleGroup::Unregister(Toggle& toggle) {
  // Also drops references whose toggle no longer exists.
  std::erase_if(toggles_, [&](const Ref<Toggle>& t) { return !t || t.Get() == &toggle; });
}

std::vector<Toggle*> ToggleGroup::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : toggles_)
    if (Toggle* p = t.Get()) out.push_back(p);
  return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> out;
  for (Toggle* t : Toggles())
    if (t->IsOn()) out.push_back(t);
  return out;
}

bool ToggleGroup::AnyTogglesOn() const { return !ActiveToggles().empty(); }

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool notify) {
  // Each handler may change the group; walk a copy and skip toggles already gone.
  const std::vector<Ref<Toggle>> toggles = toggles_;
  for (const auto& t : toggles) {
    Toggle* other = t.Get();
    if (!other || other == &toggle || !other->IsOn()) continue;
    // Written directly, not through Set, so the rule that keeps the last toggle on is not applied
    // here.
    other->isOn_ = false;
    other->UpdateGraphic();
    if (notify) other->onValueChanged.Invoke(false);
  }
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  const bool allowed = allowSwitchOff;
  // Lifted for the loop, since Set would otherwise refuse to turn off the last toggle that is on.
  allowSwitchOff = true;
  for (Toggle* t : Toggles()) t->Set(false, notify);
  allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> on = ActiveToggles();
  if (on.empty()) {
    const std::vector<Toggle*> all = Toggles();
    if (!allowSwitchOff && !all.empty()) all.front()->Set(true, true);
    return;
  }
  // With A off and B and C on, in that order, B stays on without an event and C goes off with one.
  if (on.size() > 1) NotifyToggleOn(*on.front());
}

}  // namespace engine
