/*
 * Keeps a number inside a range and shows it by moving the anchors of a fill and a handle. Setters
 * and pointer input end in Set, which constrains the value, stores it, moves the anchors and then
 * notifies. A pointer position becomes a fraction from 0 to 1 along the track, and UpdateVisuals
 * turns the value back into such a fraction, with the same reversal for the direction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_TYPE(Slider, "Slider");

void Slider::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  ENGINE_FIELD(v, fillRect);
  ENGINE_FIELD(v, handleRect);
  ENGINE_FIELD(v, direction);
  ENGINE_FIELD(v, minValue_);
  ENGINE_FIELD(v, maxValue_);
  ENGINE_FIELD(v, wholeNumbers_);
  ENGINE_FIELD(v, value_);
}

void Slider::OnEnable() {
  // Content may hold a value outside the range; it is brought inside without a notification.
  value_ = Constrain(value_);
  UpdateVisuals();
}

float Slider::Constrain(float value) const {
  // The ends may be given in either order, but std::clamp needs the lower bound first.
  const float lo = std::min(minValue_, maxValue_);
  const float hi = std::max(minValue_, maxValue_);
  float v = std::isfinite(value) ? value : lo;
  if (wholeNumbers_) v = std::round(v);
  // Clamping comes last because rounding can step outside a fractional range: with an upper end of
  // 2.5, 2.5 rounds to 3.
  return std::clamp(v, lo, hi);
}

void Slider::Set(float value, bool notify) {
  if (!std::isfinite(value)) {
    GetWorld().GetLog().Warningf("Slider {}: non-finite value ignored", Name());
    return;
  }
  const float v = Constrain(value);
  if (v == value_) return;
  value_ = v;
  // The value and the anchors change before the event, so a handler that reads the slider finds
  // the new state.
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float v) {
  if (!std::isfinite(v) || v == minValue_) return;
  minValue_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, yet its fraction has changed: 5 is 0.5 of 0 to 10
  // but 0.375 of 2 to 10.
  UpdateVisuals();
}

void Slider::SetMaxValue(float v) {
  if (!std::isfinite(v) || v == maxValue_) return;
  maxValue_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
  if (whole == wholeNumbers_) return;
  wholeNumbers_ = whole;
  Set(value_, true);
}

float Slider::NormalizedValue() const {
  if (minValue_ == maxValue_) return 0;
  // With the ends swapped both differences are negative: 7 between 10 and 0 gives -3 / -10 = 0.3.
  return math::Clamp01((value_ - minValue_) / (maxValue_ - minValue_));
}

void Slider::SetNormalizedValue(float normalized) {
  if (!std::isfinite(normalized)) return;
  SetValue(minValue_ + (maxValue_ - minValue_) * math::Clamp01(normalized));
}

bool Slider::Vertical() const {
  return direction == SliderDirection::BottomToTop || direction == SliderDirection::TopToBottom;
}

bool Slider::Reversed() const {
  return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  SetFromPointer(event);
}

void Slider::OnDrag(const PointerEvent& event) { SetFromPointer(event); }

void Slider::SetFromPointer(const PointerEvent& event) {
  if (!IsInteractable()) return;
  // The track is the rectangle the handle or the fill moves in, else the slider's own.
  RectTransform* track = nullptr;
  if (handleRect) track = handleRect->ParentRect();
  if (!track && fillRect) track = fillRect->ParentRect();
  if (!track) track = GetRectTransform();
  Vec2 n;
  if (!track || !track->ScreenToNormalized(event.position, n)) return;
  float t = math::Clamp01(Vertical() ? n.y : n.x);
  // Right to left, a pointer at 0.25 of the track gives 0.75, which is 7.5 in a range of 0 to 10.
  if (Reversed()) t = 1 - t;
  SetNormalizedValue(t);
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  const int axis = Vertical() ? 1 : 0;
  auto along = [axis](Vec2& v) -> float& { return axis == 0 ? v.x : v.y; };
  if (RectTransform* fill = fillRect.Get()) {
    // At t = 0.75 the fill spans 0 to 0.75, or 0.25 to 1 when reversed; the anchors across the
    // slider are left alone.
    along(fill->anchorMin) = Reversed() ? 1 - t : 0;
    along(fill->anchorMax) = Reversed() ? 1 : t;
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = Reversed() ? 1 - t : t;
    along(handle->anchorMin) = at;
    along(handle->anchorMax) = at;
  }
}

}  // namespace engine
