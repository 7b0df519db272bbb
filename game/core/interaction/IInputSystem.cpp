#include "game/core/interaction/IInputSystem.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Systems {

using Core::Entities::IObject;

IInputSystem::IInputSystem(InteractiveSystem& hub) : iSystem(&hub) {}

IInputSystem::PointerEvent& IInputSystem::GetPointerEvent(int pointerId) {
  return pointerEvents[std::clamp(pointerId, 0, 9)];
}

engine::Vec2 IInputSystem::ToWorld(engine::Vec2 screen) const {
  InteractiveSystem* hub = iSystem.Get();
  engine::Camera* camera = hub ? hub->Camera.Get() : nullptr;
  if (!camera) return screen;
  engine::Vec3 w = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {w.x, w.y};
}

engine::Vec2 IInputSystem::GetCurrentWorldPosition(int pointerId) {
  return ToWorld(GetPointerEvent(pointerId).eventData.position);
}

std::vector<IObject*> IInputSystem::OverlappingListeners(engine::Vec2) {
  std::vector<IObject*> out;
  if (InteractiveSystem* hub = iSystem.Get())
    if (IObject* scroll = hub->ScrollingListner()) out.push_back(scroll);
  return out;
}

IObject* IInputSystem::Offer(const engine::PointerEvent& event, TouchStatus status) {
  engine::Vec2 world = ToWorld(event.position);
  PointerEvent& slot = GetPointerEvent(event.pointerId);
  IObject* owner = nullptr;
  if (status != TouchStatus::Down && slot.iObject) {
    IObject* current = slot.iObject.Get();
    owner = status == TouchStatus::Dragged ? current->OnPointerDrag(world, event.pointerId)
                                           : current->OnPointerUp(world, event.pointerId);
  }
  if (!owner) {
    for (IObject* listener : OverlappingListeners(world)) {
      if (!listener) continue;
      if (status == TouchStatus::Down) owner = listener->OnPointerDown(world, event.pointerId);
      else if (status == TouchStatus::Dragged) owner = listener->OnPointerDrag(world, event.pointerId);
      else owner = listener->OnPointerUp(world, event.pointerId);
      if (owner) break;
    }
  }
  slot.eventData = event;
  slot.status = status;
  slot.used = true;
  slot.iObject = status == TouchStatus::Up ? nullptr : owner;
  return owner;
}

IObject* IInputSystem::OnPointerDown(const engine::PointerEvent& event) {
  downOrDragListener.Invoke();
  return Offer(event, TouchStatus::Down);
}

IObject* IInputSystem::OnDrag(const engine::PointerEvent& event) { return Offer(event, TouchStatus::Dragged); }

IObject* IInputSystem::OnPointerUp(const engine::PointerEvent& event) { return Offer(event, TouchStatus::Up); }

int IInputSystem::noOFTouches() const {
  return static_cast<int>(std::count_if(pointerEvents.begin(), pointerEvents.end(),
                                        [](const PointerEvent& p) { return p.used && p.status != TouchStatus::Up; }));
}

void IInputSystem::ReleaseAllPointers() {
  for (PointerEvent& slot : pointerEvents)
    if (slot.iObject) OnPointerUp(slot.eventData);
}

}  // namespace Core::Systems
