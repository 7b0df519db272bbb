/*
 * Runs a horizontally scrolling row of palette items. SetWrappers swaps the items and starts a
 * routine that loads them in turn and then lays them out, which also sets the scroll limits.
 * Pointer calls only set a target x; IUpdate moves the row toward it. One pointer at a time owns
 * the row, until it lifts or an upward drag hands it to a new copy of the pressed item.
 */
#include "game/palette/CreatorContent.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/PaletteWrapper.h"
#include "game/palette/SceneCreatorPalette.h"

namespace Core::Systems::Palette {

using Core::Entities::IObject;

ENGINE_REGISTER_TYPE(CreatorContent, "CreatorContent");

void CreatorContent::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, restLine);
  ENGINE_FIELD(v, zOrder);
}

void CreatorContent::SetWrappers(std::optional<std::vector<std::shared_ptr<PaletteWrapper>>> list) {
  for (auto& wrapper : wrappers)
    if (wrapper) wrapper->Unload();
  wrappers = list ? std::move(*list) : std::vector<std::shared_ptr<PaletteWrapper>>{};
  dragWrapper.reset();
  // No list means an empty row with nothing to load; an empty list still starts a routine.
  if (!list) return;
  SceneCreatorPalette* owner = palette.Get();
  Core::Systems::InteractiveSystem* hub = owner ? owner->GetISystem() : nullptr;
  if (hub) hub->StartRoutine(LoadAll(wrappers));
  else StartRoutine(LoadAll(wrappers));
}

engine::Routine CreatorContent::LoadAll(std::vector<std::shared_ptr<PaletteWrapper>> list) {
  // The routine may run on the hub and outlast this component, so the reference is tested again
  // after each wait. The list is held by value, so a later SetWrappers cannot change it mid-loop.
  engine::Ref<CreatorContent> self = this;
  for (auto& wrapper : list) {
    if (!self) co_return;
    co_await PaletteWrapper::LoadAsync(wrapper, &transform());
  }
  if (self) UpdatePositions();
}

void CreatorContent::UpdatePositions() {
  if (wrappers.empty()) return;
  width = 0;
  for (auto& wrapper : wrappers) width += wrapper->Width();
  leftLimit = leftLimitSoft = -width / 2;
  rightLimit = rightLimitSoft = width / 2;
  // x is the left edge of the next item. Widths 2 and 4 give a row from -3 to 3, with centres at
  // -2 and 1.
  float x = -width / 2;
  for (auto& wrapper : wrappers) {
    if (!wrapper->loadedObject) continue;
    wrapper->Position.x = x + wrapper->Width() / 2;
    wrapper->Position.z = zOrder;
    x += wrapper->Width();
  }
}

void CreatorContent::IUpdate() {
  engine::Vec3 p = transform().LocalPosition();
  // A free row covers 30% of the remaining distance per frame; a held one follows the finger
  // exactly.
  const float step = dragPointerId == EMPTY ? 0.3f : 1.0f;
  p.x = std::clamp(p.x + (targetPosition - p.x) * step, leftLimit, rightLimit);
  transform().SetLocalPosition(p);
  for (auto& wrapper : wrappers) wrapper->IUpdate();
}

std::shared_ptr<PaletteWrapper> CreatorContent::WrapperAt(engine::Vec2 point) const {
  for (const auto& wrapper : wrappers)
    if (wrapper->IsOverlapPoint(point)) return wrapper;
  return nullptr;
}

float CreatorContent::XInPalette(engine::Vec2 point) const {
  SceneCreatorPalette* owner = palette.Get();
  if (!owner) return point.x;
  return owner->transform().InverseTransformPoint({point.x, point.y, 0}).x;
}

IObject* CreatorContent::OnTap(engine::Vec2 point, int) {
  std::shared_ptr<PaletteWrapper> wrapper = WrapperAt(point);
  return wrapper ? wrapper->loadedObject.Get() : nullptr;
}

IObject* CreatorContent::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (dragPointerId != EMPTY) return nullptr;
  dragWrapper = WrapperAt(point);
  dragPointerId = pointerId;
  dragStart = point;
  // Measured in the palette's space because the row itself moves under the finger. A press at 4
  // with the row at 1 stores 3, so dragging to 6 targets 3.
  offset = XInPalette(point) - transform().LocalPosition().x;
  lastTouchX = currentTouchX = XInPalette(point);
  return palette.Get();
}

IObject* CreatorContent::OnPointerDrag(engine::Vec2 point, int pointerId) {
  if (pointerId != dragPointerId) return nullptr;
  if (dragWrapper && point.y >= dragStart.y + DRAG_THRESHOLD) {
    // The row lets go of the pointer first; the copy then receives the same pointer as a fresh
    // press. If the item is not loaded or there is no hub, the drag simply ends.
    dragPointerId = EMPTY;
    std::shared_ptr<PaletteWrapper> wrapper = std::move(dragWrapper);
    IObject* shown = wrapper->loadedObject.Get();
    SceneCreatorPalette* owner = palette.Get();
    Core::Systems::InteractiveSystem* hub = owner ? owner->GetISystem() : nullptr;
    if (!shown || !hub) return nullptr;
    IObject* copy = wrapper->GetNewInstance(&hub->transform(), shown->Position());
    return copy ? copy->OnPointerDown(point, pointerId) : nullptr;
  }
  targetPosition = XInPalette(point) - offset;
  lastTouchX = currentTouchX;
  currentTouchX = XInPalette(point);
  return palette.Get();
}

IObject* CreatorContent::OnPointerUp(engine::Vec2, int pointerId) {
  if (pointerId != dragPointerId) return nullptr;
  // The fling adds five times the last drag step: a final move of 0.4 carries the target 2 units
  // further.
  targetPosition += (currentTouchX - lastTouchX) * 5;
  dragWrapper.reset();
  dragPointerId = EMPTY;
  return palette.Get();
}

}  // namespace Core::Systems::Palette
