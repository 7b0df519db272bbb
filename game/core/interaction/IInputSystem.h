#pragma once

#include <array>
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec2.h"

namespace Core::Entities {
class IObject;
}

namespace Core::Systems {

class InteractiveSystem;

enum class TouchStatus { Down = 0, Dragged = 1, Up = 2 };

// The touch input of one hub: one slot per pointer (ids clamped to 0..9), offering each pointer
// event to the objects under the point until one takes it, the scroll object last.
class IInputSystem {
 public:
  struct PointerEvent {
    engine::PointerEvent eventData;
    engine::Ref<Core::Entities::IObject> iObject;
    TouchStatus status = TouchStatus::Up;
    bool used = false;
  };

  explicit IInputSystem(InteractiveSystem& hub);
  virtual ~IInputSystem() = default;

  Core::Entities::IObject* OnPointerDown(const engine::PointerEvent& event);
  Core::Entities::IObject* OnDrag(const engine::PointerEvent& event);
  Core::Entities::IObject* OnPointerUp(const engine::PointerEvent& event);

  // The objects under a world point, the scroll object last.
  virtual std::vector<Core::Entities::IObject*> OverlappingListeners(engine::Vec2 worldPoint);

  PointerEvent& GetPointerEvent(int pointerId);
  // The world point of the pointer's latest screen position through the hub's camera.
  engine::Vec2 GetCurrentWorldPosition(int pointerId);
  // Filled slots whose latest event is not a release.
  int noOFTouches() const;
  // A pointer-up for every slot that still holds an object, in slot order.
  void ReleaseAllPointers();

  engine::Event<> downOrDragListener;

 private:
  engine::Vec2 ToWorld(engine::Vec2 screen) const;
  Core::Entities::IObject* Offer(const engine::PointerEvent& event, TouchStatus status);

  engine::Ref<InteractiveSystem> iSystem;
  std::array<PointerEvent, 10> pointerEvents;
};

}  // namespace Core::Systems
