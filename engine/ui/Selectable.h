#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {

class Graphic;
class RectTransform;

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

// A control the player operates: the base of Button, Toggle, Slider and InputField. It tracks
// whether a pointer is over it or holding it, and whether it may be used at all.
class Selectable : public Component,
                   public PointerDownHandler,
                   public PointerUpHandler,
                   public PointerEnterHandler,
                   public PointerExitHandler {
 public:
  // Content fields (keys as named):
  bool interactable = true;  // false: the control cannot be used
  Ref<Graphic> targetGraphic;  // the control's look, for game code to change; the control never touches it

  void VisitFields(FieldVisitor& v) override;

  // Interactable itself, active and enabled, and not switched off by a canvas group above.
  bool IsInteractable() const;
  SelectionState State() const;
  bool IsPressed() const { return pressed_; }
  bool IsHovered() const { return hovered_; }
  RectTransform* GetRectTransform() const;

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerExit(const PointerEvent& event) override;
  void OnDisable() override;

 private:
  // Run-time state:
  bool pressed_ = false;
  bool hovered_ = false;
};

}  // namespace engine
