#pragma once

#include "engine/input/PointerEvent.h"

namespace engine {

// Interfaces a component implements to receive UI pointer events. An event goes to the nearest
// active, enabled component implementing the interface, from the element under the pointer up
// through its parents.

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// Sent to the handler found at the press, wherever the pointer is released.
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// Sent when the pointer is released over the same click handler it was pressed on, unless a drag
// handler on another object took the gesture in between.
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEvent& event) = 0;
};

// Begins once the pointer moved past the input system's drag threshold; ends at the release.
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent& event) = 0;
  virtual void OnEndDrag(const PointerEvent&) {}
};

// Enter and exit go to the nearest object implementing either interface, when that object changes
// as the pointer is pressed, moves and is released (a released pointer leaves).
class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& event) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void OnPointerExit(const PointerEvent& event) = 0;
};

}  // namespace engine
