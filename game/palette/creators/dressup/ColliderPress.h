#pragma once

#include "engine/core/Component.h"

namespace engine {
struct PointerEvent;
}

namespace DressUp {

// A press of the world (not taken by the UI) that falls on this object's own collider calls
// OnColliderPressed. The dress-up screen's controls react to a press, not to a tap.
class ColliderPress : public engine::Component {
 public:
  void OnEnable() override;
  void OnDisable() override;

  virtual void OnColliderPressed() = 0;

 private:
  void OnPress(const engine::PointerEvent& event);
};

}  // namespace DressUp
