#pragma once

#include "engine/core/Component.h"

// The base of every UI screen, a component on the screen's root object. The registry (ScreenManager)
// creates it, keeps at most one screen current and forwards the frame update and the back command.
class UIScreen : public engine::Component {
 public:
  // Once, right after the screen object is created.
  virtual void Init() = 0;
  // Every frame while the screen is current.
  virtual void UIUpdate() = 0;
  // The screen becomes current, replacing previous (or none).
  virtual void OnEnter(UIScreen* previous) = 0;
  // The screen stops being current; by default its object is destroyed.
  virtual void OnExit(UIScreen* next);
  // Back while current; true = consumed. By default the screen closes.
  virtual bool OnBack();
};
