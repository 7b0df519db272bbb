#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

// A value between minValue and maxValue, set by code or by pressing and dragging along the slider.
// onValueChanged fires only when the value really changes (after clamping and rounding).
class Slider : public Selectable, public DragHandler {
 public:
  // Content fields (keys as named; also the range and value below):
  Ref<RectTransform> fillRect;  // stretched from the start edge to the value
  Ref<RectTransform> handleRect;  // anchored at the value
  SliderDirection direction = SliderDirection::LeftToRight;  // 0 left to right, 1 right to left, 2 up, 3 down

  // Run-time state:
  Event<float> onValueChanged;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  float MinValue() const { return minValue_; }
  float MaxValue() const { return maxValue_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool whole);
  // The value as a fraction of the range (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float normalized);

  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

 private:
  float Constrain(float value) const;
  void Set(float value, bool notify);
  void SetFromPointer(const PointerEvent& event);
  void UpdateVisuals();
  bool Vertical() const;
  bool Reversed() const;

  // Content fields (keys as named):
  float minValue_ = 0;  // the value at the start edge
  float maxValue_ = 1;  // the value at the end edge
  bool wholeNumbers_ = false;  // the value is rounded to whole numbers
  float value_ = 0;  // the starting value, clamped to the range
};

}  // namespace engine
