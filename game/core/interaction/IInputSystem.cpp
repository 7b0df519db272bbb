/*
 * Turns pointer events into calls on the objects under the pointer and remembers which object owns
 * each pointer. OnPointerDown offers the point to those objects and records the one that takes it;
 * OnDrag and OnPointerUp go through FollowUp, which asks the owner first and the objects under the
 * point second. The slots in pointerEvents carry this state from one event to the next, and a
 * release that was short and still enough is offered once more as a tap. While handlers run,
 * currentEventData points to the event in progress, which AutoScroll reads.
 */
#include "game/core/interaction/IInputSystem.h"

#include <algorithm>

#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/Layer.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/NearestInParents.h"

namespace Core::Systems {

using Core::Entities::IObject;

namespace {
// The point query's reach; every hit of a zero-direction ray lies at distance 0.
constexpr float kQueryDistance = 500;
}  // namespace

IInputSystem::IInputSystem(InteractiveSystem& hub) : iSystem(&hub), listeners(hub.touchColliders) {}

InteractiveSystem* IInputSystem::Hub() const { return iSystem.Get(); }

engine::Camera* IInputSystem::GetCamera() const {
  InteractiveSystem* hub = Hub();
  return hub ? hub->Camera.Get() : nullptr;
}

// --- Points ---------------------------------------------------------------------------------------

engine::Vec2 IInputSystem::ToWorld(engine::Vec2 screen) const {
  engine::Camera* camera = GetCamera();
  // Without a camera screen points serve as world points; ViewportToWorld falls back to the same
  // scale.
  if (!camera) return screen;
  engine::Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

// Without a camera the screen size serves instead: (480, 270) on 1920 x 1080 gives (0.25, 0.25).
// With no hub or no screen size the answer is the centre, which AutoScroll turns into an offset of
// zero.
engine::Vec2 IInputSystem::ToViewport(engine::Vec2 screen) const {
  if (engine::Camera* camera = GetCamera()) {
    engine::Vec3 v = camera->ScreenToViewportPoint({screen.x, screen.y, 0});
    return {v.x, v.y};
  }
  InteractiveSystem* hub = Hub();
  if (!hub) return {0.5f, 0.5f};
  const engine::DeviceProfile& device = hub->GetWorld().Device();
  if (device.screenWidth <= 0 || device.screenHeight <= 0) return {0.5f, 0.5f};
  return {screen.x / static_cast<float>(device.screenWidth), screen.y / static_cast<float>(device.screenHeight)};
}

engine::Vec2 IInputSystem::ViewportToWorld(engine::Vec2 viewport) const {
  if (engine::Camera* camera = GetCamera()) {
    engine::Vec3 w = camera->ViewportToWorldPoint({viewport.x, viewport.y, 0});
    return {w.x, w.y};
  }
  InteractiveSystem* hub = Hub();
  if (!hub) return viewport;
  const engine::DeviceProfile& device = hub->GetWorld().Device();
  return {viewport.x * static_cast<float>(device.screenWidth), viewport.y * static_cast<float>(device.screenHeight)};
}

// --- Slots ----------------------------------------------------------------------------------------

IInputSystem::PointerEvent& IInputSystem::GetPointerEvent(int pointerId) {
  // Ids outside 0 to 9 share the end slots: 12 lands in slot 9 and -1 in slot 0.
  return pointerEvents[static_cast<size_t>(std::clamp(pointerId, 0, 9))];
}

IObject* IInputSystem::GetPointerEventListener(int pointerId) { return GetPointerEvent(pointerId).iObject.Get(); }

const engine::PointerEvent* IInputSystem::GetPointerEventData(int pointerId) {
  const PointerEvent& slot = GetPointerEvent(pointerId);
  // The id is compared because a clamped id may reach a slot that another pointer filled.
  return slot.filled && slot.eventData.pointerId == pointerId ? &slot.eventData : nullptr;
}

engine::Vec2 IInputSystem::GetCurrentWorldPosition(int pointerId) {
  return ToWorld(GetPointerEvent(pointerId).eventData.position);
}

int IInputSystem::noOFTouches() const {
  return static_cast<int>(std::count_if(pointerEvents.begin(), pointerEvents.end(), IsPressed));
}

void IInputSystem::ReleaseAllPointers() {
  for (PointerEvent& slot : pointerEvents)
    if (slot.iObject) {
      // A copy, because Record writes to slot.eventData while the event is still being handled.
      engine::PointerEvent record = slot.eventData;
      OnPointerUp(record);
    }
}

// --- Objects under a point ------------------------------------------------------------------------

bool IInputSystem::CheckUnlockedParent(IObject* object) {
  if (!object) return false;
  // The search starts at the object itself. An item in a locked box is refused until the box
  // unlocks, the box itself is accepted, and an object outside any group passes.
  IObject* group = Library::Extensions::NearestInParents<IObject>(
      object->Owner(), [](const IObject& o) { return o.IsLockGroup(); });
  // A locked group itself is always offered; only what lies inside it waits for the unlock.
  if (!group || &group->Owner() == &object->Owner()) return true;
  return group->IsUnlocked();
}

// Visits the listeners of the colliders hit, in the order of the hits, and the scrolling object
// last. A visitor that returns true ends the walk.
void IInputSystem::OverlappingListeners(engine::Vec2 worldPoint, const ListenerVisitor& visit) {
  InteractiveSystem* hub = Hub();
  if (!hub) return;
  engine::World& world = hub->GetWorld();
  int layer = world.GetContent().Build().LayerIndex(Core::Entities::Layer::Touchable);
  raycastHits.fill({});
  int count = 0;
  // Without the touch layer in the build no query runs, and only the scrolling object is offered
  // the point.
  if (layer >= 0) {
    engine::ContactFilter2D filter;
    filter.SetLayerMask(1u << layer);
    count = world.System<engine::Physics2D>().RaycastAll(worldPoint, {0, 0}, kQueryDistance, filter, raycastHits);
  }
  // The ids are taken before any handler runs: a handler may query again and refill the buffer.
  std::array<int, 10> hitIds{};
  for (int i = 0; i < count; ++i) {
    engine::Collider2D* collider = raycastHits[static_cast<size_t>(i)].collider.Get();
    hitIds[static_cast<size_t>(i)] = collider ? collider->InstanceId() : 0;
  }
  for (int i = 0; i < count; ++i) {
    // Looked up only when its turn comes, so a listener that an earlier handler removed is
    // skipped.
    auto it = listeners.find(hitIds[static_cast<size_t>(i)]);
    if (it != listeners.end() && visit(it->second.Get())) return;
  }
  // Reached only when no object above took the point. The scrolling object may be null here;
  // CheckUnlockedParent turns that away.
  visit(hub->ScrollingListner());
}

IObject* IInputSystem::Offer(engine::Vec2 worldPoint, const std::function<IObject*(IObject*)>& handler) {
  IObject* owner = nullptr;
  OverlappingListeners(worldPoint, [&](IObject* object) {
    if (!CheckUnlockedParent(object)) return false;
    // The handler names the object that takes the pointer, which need not be the one offered. The
    // first answer that is not null ends the search.
    owner = handler(object);
    return owner != nullptr;
  });
  return owner;
}

// --- Events ---------------------------------------------------------------------------------------

IObject* IInputSystem::OnPointerDown(const engine::PointerEvent& event) {
  downOrDragListener.Invoke();
  // A handler may itself cause another pointer event, for example through ReleaseAllPointers. Each
  // call puts back the event it found, so the outer handler goes on with its own.
  const engine::PointerEvent* outer = currentEventData;
  currentEventData = &event;
  engine::Vec2 world = ToWorld(event.position);
  int id = event.pointerId;
  IObject* owner = Offer(world, [&](IObject* object) { return object->OnPointerDown(world, id); });
  // Recorded after the handlers have run, so during them the slot still shows the pointer's
  // previous state. A press that nobody took is recorded with no owner, and FollowUp then goes
  // straight to the objects under the point.
  Record(event, owner, TouchStatus::Down, world);
  currentEventData = outer;
  return owner;
}

IObject* IInputSystem::OnDrag(const engine::PointerEvent& event) {
  if (!IsPressed(GetPointerEvent(event.pointerId))) return nullptr;
  return FollowUp(event, TouchStatus::Dragged);
}

IObject* IInputSystem::OnPointerUp(const engine::PointerEvent& event) {
  PointerEvent& slot = GetPointerEvent(event.pointerId);
  if (!IsPressed(slot)) return nullptr;
  IObject* handled = FollowUp(event, TouchStatus::Up);
  // FollowUp has marked the slot as released, but its start frame, start point and drag distance
  // are kept, and the tap test needs them. The tap comes on top of the release and does not change
  // the result.
  if (WasTap(slot)) OfferTap(slot);
  return handled;
}

IObject* IInputSystem::FollowUp(const engine::PointerEvent& event, TouchStatus status) {
  const engine::PointerEvent* outer = currentEventData;
  currentEventData = &event;
  engine::Vec2 world = ToWorld(event.position);
  int id = event.pointerId;
  auto handle = [&](IObject* object) {
    return status == TouchStatus::Dragged ? object->OnPointerDrag(world, id) : object->OnPointerUp(world, id);
  };
  IObject* handled = nullptr;
  if (IObject* owner = GetPointerEvent(id).iObject.Get()) handled = handle(owner);
  // An owner that let go of the pointer hands the event on to the objects under it.
  if (!handled) handled = Offer(world, handle);
  // The object that handled a drag becomes the owner for the next event, so a pointer can pass
  // from one object to another; a drag that nobody handled leaves it without an owner.
  Record(event, handled, status, world);
  currentEventData = outer;
  return handled;
}

void IInputSystem::Record(const engine::PointerEvent& event, IObject* object, TouchStatus status,
                          engine::Vec2 worldPoint) {
  PointerEvent& slot = GetPointerEvent(event.pointerId);
  InteractiveSystem* hub = Hub();
  int frame = hub ? static_cast<int>(hub->GetWorld().FrameCount()) : 0;
  if (status == TouchStatus::Down) {
    // Starts from an empty slot, so the drag distance of an earlier press does not count towards
    // this one.
    slot = PointerEvent{};
    slot.filled = true;
    slot.startWorldPos = slot.currentWorldPos = worldPoint;
    slot.startScreenPos = slot.currentScreenPos = event.position;
    slot.startFrame = slot.lastDragFrame = frame;
  } else {
    // Sums squared steps, not lengths: moves of (3, 4) and (0, 5) add up to 50, not 10.
    // kTapMovement is compared on this scale. A release adds its step too, but leaves the current
    // positions at the last drag.
    slot.dragDistance += event.delta.x * event.delta.x + event.delta.y * event.delta.y;
    if (status == TouchStatus::Dragged) {
      slot.currentWorldPos = worldPoint;
      slot.currentScreenPos = event.position;
      slot.lastDragFrame = frame;
    }
  }
  slot.eventData = event;
  slot.iObject = status == TouchStatus::Up ? nullptr : object;
  slot.status = status;
  lastPointerEvent = &slot;
}

bool IInputSystem::WasTap(const PointerEvent& slot) const {
  InteractiveSystem* hub = Hub();
  if (!hub) return false;
  const engine::World& world = hub->GetWorld();
  // An estimate from the current frame time: six frames at 0.02 s count as 0.12 s, and a press
  // released in its own frame counts as 0.
  double held = static_cast<double>(world.FrameCount() - slot.startFrame) * world.DeltaTime();
  return held < kTapSeconds && slot.dragDistance < kTapMovement;
}

void IInputSystem::OfferTap(const PointerEvent& slot) {
  // The tap goes to what lies under the point where the press began, not where it was released.
  engine::Vec2 point = slot.startWorldPos;
  int id = slot.eventData.pointerId;
  OverlappingListeners(point, [&](IObject* object) {
    return CheckUnlockedParent(object) && object->OnTap(point, id);
  });
}

void IInputSystem::AutoScroll() {
  InteractiveSystem* hub = Hub();
  Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr;
  if (!scroll || !currentEventData) return;
  engine::Vec2 viewport = ToViewport(currentEventData->position);
  // The offset counts from the middle of the view: a pointer at the right edge gives x = 0.5, one
  // at the left edge -0.5.
  scroll->AutoScroll({viewport.x - 0.5f, viewport.y - 0.5f}, currentEventData->pointerId);
}

}  // namespace Core::Systems
