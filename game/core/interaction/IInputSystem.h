#pragma once

#include <array>
#include <functional>
#include <unordered_map>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerEvent.h"
#include "engine/math/Vec2.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {
class Camera;
}
namespace Core::Entities {
class IObject;
}

namespace Core::Systems {

class InteractiveSystem;

enum class TouchStatus { Down = 0, Dragged = 1, Up = 2 };

// The touch input of one hub: one slot per pointer (ids clamped to 0..9), offering each pointer
// event to the objects under the point until one takes it, the scroll object last, and telling a
// quick, still press and release apart as a tap.
class IInputSystem {
 public:
  // The slot of one pointer: its latest event and the press that began it.
  struct PointerEvent {
    engine::PointerEvent eventData;
    engine::Ref<Core::Entities::IObject> iObject;
    TouchStatus status = TouchStatus::Up;
    engine::Vec2 startScreenPos;
    engine::Vec2 currentScreenPos;
    engine::Vec2 startWorldPos;
    engine::Vec2 currentWorldPos;
    float dragDistance = 0;
    int startFrame = 0;
    int lastDragFrame = 0;
    // Set by the first press of this slot; a slot never pressed takes no drag or release.
    bool filled = false;
  };

  // A press released sooner than this, after less summed squared movement than kTapMovement
  // (screen pixels squared), is a tap.
  static constexpr float kTapSeconds = 0.25f;
  static constexpr float kTapMovement = 10;
  static constexpr int kPointerSlots = 10;

  // Called for each object under a point in turn; returning true ends the walk.
  using ListenerVisitor = std::function<bool(Core::Entities::IObject*)>;

  explicit IInputSystem(InteractiveSystem& hub);
  virtual ~IInputSystem() = default;

  Core::Entities::IObject* OnPointerDown(const engine::PointerEvent& event);
  Core::Entities::IObject* OnDrag(const engine::PointerEvent& event);
  Core::Entities::IObject* OnPointerUp(const engine::PointerEvent& event);

  // Walks the objects under a world point: the touch colliders on "Layer_9" in the order the point
  // query reports them (nearest first), each mapped through the hub's touch-collider table only as
  // far as the walk goes, and last always the hub's scroll object.
  virtual void OverlappingListeners(engine::Vec2 worldPoint, const ListenerVisitor& visit);

  // Called by a dragged object on each of its drag events: feeds the current event's viewport
  // position to the scroll object's edge auto-scroll.
  void AutoScroll();

  PointerEvent& GetPointerEvent(int pointerId);
  Core::Entities::IObject* GetPointerEventListener(int pointerId);
  // The slot's event record when it belongs to exactly this pointer id, else none.
  const engine::PointerEvent* GetPointerEventData(int pointerId);
  // The world point of the pointer's latest screen position through the hub's camera.
  engine::Vec2 GetCurrentWorldPosition(int pointerId);
  const engine::PointerEvent* GetCurrentPointerEvent() const { return currentEventData; }
  PointerEvent* LastPointerEvent() const { return lastPointerEvent; }
  // Filled slots whose latest event is not a release.
  int noOFTouches() const;
  // A pointer-up for every slot that still holds an object, in slot order.
  void ReleaseAllPointers();
  // False when the object is missing or held by a locked coin-unlockable wrapper.
  static bool CheckUnlockedParent(Core::Entities::IObject* object);

  // Screen, viewport (0..1) and world points through the hub's camera; without a camera the
  // screen is the device's and screen points are taken for world points.
  engine::Vec2 ToWorld(engine::Vec2 screen) const;
  engine::Vec2 ToViewport(engine::Vec2 screen) const;
  engine::Vec2 ViewportToWorld(engine::Vec2 viewport) const;

  engine::Event<> downOrDragListener;

 protected:
  InteractiveSystem* Hub() const;
  engine::Camera* GetCamera() const;

 private:
  // Offers the handler to the objects under the point, skipping refused ones; the first object
  // a handler returns is the owner.
  Core::Entities::IObject* Offer(engine::Vec2 worldPoint,
                                 const std::function<Core::Entities::IObject*(Core::Entities::IObject*)>& handler);
  Core::Entities::IObject* FollowUp(const engine::PointerEvent& event, TouchStatus status);
  void Record(const engine::PointerEvent& event, Core::Entities::IObject* object, TouchStatus status,
              engine::Vec2 worldPoint);
  static bool IsPressed(const PointerEvent& slot) { return slot.filled && slot.status != TouchStatus::Up; }
  bool WasTap(const PointerEvent& slot) const;
  void OfferTap(const PointerEvent& slot);

  engine::Ref<InteractiveSystem> iSystem;
  const std::unordered_map<int, engine::Ref<Core::Entities::IObject>>& listeners;
  std::array<PointerEvent, kPointerSlots> pointerEvents;
  PointerEvent* lastPointerEvent = nullptr;
  const engine::PointerEvent* currentEventData = nullptr;
  std::array<engine::RaycastHit2D, 10> raycastHits;
};

}  // namespace Core::Systems
