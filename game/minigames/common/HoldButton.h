#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class SceneObject;
}

// A UI button held down: it sends `pressMessage` to the target when a pointer presses it and
// `releaseMessage` when that pointer lets go, leaves the button, or the button is hidden.
class HoldButton : public engine::Component,
                   public engine::PointerDownHandler,
                   public engine::PointerUpHandler,
                   public engine::PointerExitHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> target;  // whose components answer the messages; none: nothing sent
  std::string pressMessage;                 // sent at the press; empty: none
  std::string releaseMessage;               // sent at the release; empty: none

  // Run-time state:
  bool held = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnPointerDown(const engine::PointerEvent& event) override;
  void OnPointerUp(const engine::PointerEvent& event) override;
  void OnPointerExit(const engine::PointerEvent& event) override;
  void OnDisable() override;

 private:
  void SetHeld(bool on);
};
