/*
 * Turns pointer events into two flags and works out the control's state from them on demand. The
 * state is not stored: State() asks IsInteractable() again at each call, so a change in the field,
 * the component or a canvas group shows at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void Selectable::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, interactable);
  ENGINE_FIELD(v, targetGraphic);
}

bool Selectable::IsInteractable() const {
  return interactable && IsActiveAndEnabled() && CanvasGroup::InteractableAt(Owner());
}

SelectionState Selectable::State() const {
  // The order sets the priority: an unusable control reports Disabled even while held, and a held
  // one reports Pressed even while hovered.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pressed_) return SelectionState::Pressed;
  if (hovered_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

RectTransform* Selectable::GetRectTransform() const { return Owner().GetComponent<RectTransform>(); }

void Selectable::OnPointerDown(const PointerEvent&) { pressed_ = IsInteractable(); }
void Selectable::OnPointerUp(const PointerEvent&) { pressed_ = false; }
void Selectable::OnPointerEnter(const PointerEvent&) { hovered_ = true; }
void Selectable::OnPointerExit(const PointerEvent&) { hovered_ = false; }

void Selectable::OnDisable() {
  pressed_ = false;
  hovered_ = false;
}

}  // namespace engine
