/*
 * Runs a camera-docked strip of objects that outlives scenes: the first instance registers itself
 * as the service, and later ones hand it their hub and vanish. Init fills the list from templates,
 * and UpdatePositions gives each entry its place and sets the scroll limits. IUpdate then pins the
 * panel to the camera and scrolls the row, using values that the pointer methods and slide
 * routines change. In play mode items really leave and rejoin the strip; in create mode they stay
 * listed when dragged, and PalBtn swaps whole categories.
 */
#include "game/palette/IEPalette.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Systems::Palette {

using Core::Entities::IObject;

ENGINE_REGISTER_TYPE(IEPalette, "IEPalette");

IEPalette* IEPalette::Instance() { return engine::ServiceSlot<IEPalette>::Get(); }

void IEPalette::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, templates);
  ENGINE_FIELD(v, contents);
  ENGINE_FIELD(v, allObj);
  ENGINE_FIELD(v, isShowing);
  ENGINE_FIELD(v, offsetBetweenObjects);
  ENGINE_FIELD(v, verticalAlignment);
  ENGINE_FIELD(v, contentHideOffset);
  ENGINE_FIELD(v, showPosition);
  ENGINE_FIELD(v, hidePosition);
  ENGINE_FIELD(v, showCameraOffset);
  ENGINE_FIELD(v, IsCreateMode);
}

void IEPalette::OnCreate() {
  IObject::OnCreate();
  // Looked up before the palette is detached below, since afterwards no parent leads to the hub.
  auto* hub = Owner().GetComponentInParent<InteractiveSystem>(true);
  if (IEPalette* alive = Instance(); alive && alive != this) {
    // Rooms keep their palette in their content, so every visit brings one more: the first one stays.
    GetWorld().GetLog().Infof("{}: an object palette is already alive; it serves this scene instead",
                              Owner().Name());
    if (hub) alive->SwitchISystem(hub);
    Owner().SetActive(false);
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<IEPalette>::Set(this);
  if (!contents)
    contents = Owner().FindChild("Contents");
  transform().SetParent(nullptr, true);
  GetWorld().DontDestroyOnLoad(&Owner());
  SetISystem(hub);
}

void IEPalette::OnDestroy() {
  // A duplicate destroyed in OnCreate never held the slot, so the check keeps its end from
  // unregistering the surviving palette.
  if (Instance() == this) engine::ServiceSlot<IEPalette>::Clear();
  IObject::OnDestroy();
}

engine::Camera* IEPalette::HubCamera() const {
  InteractiveSystem* hub = GetISystem();
  return hub ? hub->Camera.Get() : nullptr;
}

engine::Transform* IEPalette::Row() const {
  engine::SceneObject* row = contents.Get();
  return row ? &row->transform() : nullptr;
}

float IEPalette::CameraWidth() const {
  engine::Camera* camera = HubCamera();
  // The orthographic size is half the visible height: size 5 at aspect 1.5 gives a width of 15.
  // Without a camera the result is 0, which Init takes as a sign to leave the collider sizes
  // alone.
  return camera ? camera->OrthographicSize() * 2 * camera->Aspect() : 0;
}

IObject* IEPalette::MakeItem(IObject* templ, engine::Vec3 position) {
  if (!templ) {
    GetWorld().GetLog().Warning(Owner().Name() + ": a palette entry names no object template; skipped");
    return nullptr;
  }
  engine::SceneObject* copy = GetWorld().Instantiate(templ->Owner(), &Owner());
  copy->SetName(templ->Owner().Name());
  auto* item = copy->GetComponent<IObject>();
  // The item gets its position before the mode's initialiser runs, so that call already sees it in
  // place.
  item->SetPosition(position);
  if (IsCreateMode) item->InitInCreateMode();
  else item->InitInPlayMode();
  return item;
}

void IEPalette::Init() {
  if (isInitialized) return;
  id = Core::ID::PALETTE;
  isStatic = true;
  list.clear();
  if (!IsCreateMode) {
    // Index -1 inserts at the front, so templates A, B, C end up in the strip as C, B, A.
    for (auto& templ : templates)
      if (IObject* item = MakeItem(templ.Get(), {0, 999, 0})) AddIObject(item, -1);
  } else if (!allObj.empty()) {
    // Create mode starts with the first category alone; PalBtn brings in the others.
    for (auto& templ : allObj.front().templates)
      if (IObject* item = MakeItem(templ.Get(), {0, 0, 0})) AddIObject(item, -1);
  }
  engine::Transform* row = Row();
  if (!row) GetWorld().GetLog().Warning(Owner().Name() + ": the object palette has no row \"Contents\"");
  // The row's own height becomes its shown height, so it must be read before the lines below may
  // overwrite it with the hidden one.
  contentShowOffset = row ? row->LocalPosition().y : 0;
  const engine::Vec2 dock = isShowing ? showPosition : hidePosition;
  // The dock is an offset from the camera, which IUpdate adds to the camera's position; its z
  // stays 10 throughout.
  dockPosition = {dock.x, dock.y, 10};
  if (row) {
    engine::Vec3 p = row->LocalPosition();
    p.y = isShowing ? contentShowOffset : contentHideOffset;
    row->SetLocalPosition(p);
  }
  // Both curves must exist before the first UpdatePositions, which falls back to direct when given
  // none.
  direct = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 1, std::nullopt);
  bounceBack = Library::LerpFunction::GetLerpFunction(engine::easing::EaseOutCubic, 0.05f, std::nullopt);
  UpdatePositions(direct);
  // Twice: the state ends as it began and the slides start toward its targets.
  TogglePalette(true);
  TogglePalette(true);
  const float w = CameraWidth();
  if (auto* box = dynamic_cast<engine::BoxCollider2D*>(MainCollider()))
    if (w > 0) box->SetSize({w, box->Size().y});
  if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider()))
    if (w > 0) touch->SetSize({w, touch->Size().y});
  if (engine::SceneObject* background = Owner().FindChild("Background"))
    if (auto* box = background->GetComponent<engine::BoxCollider2D>()) {
      dragCollider = box;
      // Copied after the main collider was widened to the camera, so the drag area spans the same
      // width.
      if (auto* main = MainCollider()) box->SetSize(main->Size());
    }
  isInitialized = true;
  // IUpdate writes newContentPosition to the row whole, so it has to start from the row's real
  // position, z included.
  if (row) newContentPosition = targetPosition = row->LocalPosition();
  if (auto* canvas = Owner().GetComponentInChildren<engine::Canvas>(true)) {
    toggleButton = &canvas->Owner();
    engine::Vec3 p = canvas->transform().LocalPosition();
    // Puts the button 2.5 units in from the left edge: a view 20 wide gives x = -7.5.
    p.x = -w / 2 + 2.5f;
    canvas->transform().SetLocalPosition(p);
  }
}

void IEPalette::AddIObject(IObject* item, int index) {
  if (!item) return;
  item->SetParent(this, Row() ? Row() : &transform());
  // Create mode brings heights into the range 2 to 5. An item 10 high is halved and one 1 high is
  // doubled; a height of 0 is left alone, which avoids dividing by zero.
  if (IsCreateMode) {
    float height = item->Height();
    engine::Vec3 scale = item->LocalScale();
    if (height > 5) {
      scale = {scale.x * 5 / height, scale.y * 5 / height, 1};
      item->SetLocalScale(scale);
      height = item->Height();
    }
    if (height > 0 && height < 2) item->SetLocalScale({scale.x * 2 / height, scale.y * 2 / height, 1});
  }
  const int count = static_cast<int>(list.size());
  // A negative index means the front, not the end; one past the end is clamped to an append.
  const int at = index < 0 ? 0 : std::clamp(index, 0, count);
  list.insert(list.begin() + at, item);
}

// Takes the item out without destroying it and stops its routines, so an unfinished move cannot go
// on once it has left. The gap stays until the caller runs UpdatePositions.
void IEPalette::RemoveIObject(IObject* item) {
  if (!item) return;
  Release(item);
  item->StopAllRoutinesOnObject();
  std::erase_if(list, [item](const engine::Ref<IObject>& entry) { return entry.Get() == item; });
}

void IEPalette::Release(IObject* item) {
  InteractiveSystem* hub = GetISystem();
  // A listed item may have no hub; it gets the palette's here, before a caller passes the press on
  // to it.
  item->SetISystem(hub);
  item->SetParent(nullptr);
  if (!hub) item->transform().SetParent(nullptr, true);
}

void IEPalette::UpdatePositions(std::shared_ptr<Library::LerpFunction> move) {
  if (!move) move = direct;
  // Dead references go first, because the loops below use every entry without a null check.
  std::erase_if(list, [](const engine::Ref<IObject>& entry) { return !entry; });
  const float w = CameraWidth();
  const float gap = offsetBetweenObjects;
  if (IsCreateMode) {
    // x runs along the strip as the next item's left edge. With gap 1 and width 20 it starts at
    // -9.5; an item whose origin lies 2 right of its left edge is placed at -7.5.
    float x = gap / 2 - w / 2;
    for (auto& entry : list) {
      IObject* item = entry.Get();
      const engine::Vec3 at = item->Position();
      x += at.x - item->Left();
      // Subtracting the item's middle from its origin centres it vertically on the row, wherever
      // its origin lies.
      const float y = at.y - (item->Bottom() + item->Top()) / 2;
      item->MoveTo(x, y, 0, move, true);
      x += (item->Right() - at.x) + gap;
    }
    // A strip that ends inside the view does not scroll. One ending at x = 16 in a view 20 wide
    // may rest between -6 and 0, and the finger can pull it 2 units beyond either end.
    leftLimitSoft = x < w / 2 ? 0 : w / 2 - x;
    rightLimitSoft = 0;
    leftLimit = leftLimitSoft - 2;
    rightLimit = 2;
    return;
  }
  // Play mode uses equal slots whatever the item's size. Four items at gap 3 make a width of 12
  // and stand at -4.5, -1.5, 1.5 and 4.5. In a view 10 wide the row rests between -1 and 1; a
  // strip narrower than the view has both soft limits at 0 and returns to the centre.
  const float width = gap * static_cast<float>(list.size());
  leftLimit = -width / 2;
  rightLimit = width / 2;
  leftLimitSoft = std::min(w / 2 - width / 2, 0.0f);
  rightLimitSoft = std::max(width / 2 - w / 2, 0.0f);
  for (size_t i = 0; i < list.size(); ++i) {
    IObject* item = list[i].Get();
    const float x = gap / 2 - width / 2 + static_cast<float>(i) * gap;
    // The origin's height above the item's bottom is added, so items of different heights stand on
    // one line.
    const float y = verticalAlignment + (item->Position().y - item->Bottom());
    item->MoveTo(x, y, 0, move, true);
  }
}

IObject* IEPalette::GetDragObject(engine::Vec2 point) {
  // Where touch areas overlap, the item earlier in the list wins.
  for (auto& entry : list)
    if (IObject* item = entry.Get())
      if (engine::Collider2D* touch = item->TouchCollider(); touch && touch->OverlapPoint(point)) return item;
  return nullptr;
}

void IEPalette::OnFrame() {
  // The palette can outlive its scene's hub; it then switches itself off until SwitchISystem
  // brings a new one.
  if (!GetISystem()) Owner().SetActive(false);
}

void IEPalette::IUpdate() {
  if (engine::Camera* camera = HubCamera()) {
    const engine::Vec3 eye = camera->transform().Position();
    transform().SetPosition({eye.x + dockPosition.x, eye.y + dockPosition.y, eye.z + dockPosition.z});
  }
  engine::Transform* row = Row();
  if (!row) return;
  // Soft limits bind only a released row, so a strip pulled too far glides back at 10% of the
  // distance per frame. The hard limits below hold during a drag too.
  if (dragPointerId == EMPTY) targetPosition.x = std::clamp(targetPosition.x, leftLimitSoft, rightLimitSoft);
  float x = row->LocalPosition().x;
  x = dragPointerId == EMPTY ? x + (targetPosition.x - x) * 0.1f : targetPosition.x;
  x = std::clamp(x, leftLimit, rightLimit);
  newContentPosition.x = x;
  row->SetLocalPosition(newContentPosition);
}

IObject* IEPalette::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (dragPointerId != EMPTY) return nullptr;
  IObject* item = GetDragObject(point);
  dragObject = item;
  // A press outside the background can still hit an item that sticks out of it. In play mode that
  // item leaves the strip at once and takes the press; in create mode the press is declined.
  if (dragCollider && !dragCollider->OverlapPoint(point)) {
    if (IsCreateMode || !item) return nullptr;
    dragObject = nullptr;
    RemoveIObject(item);
    UpdatePositions(bounceBack);
    return item->OnPointerDown(point, pointerId);
  }
  dragStart = point;
  if (engine::Transform* row = Row()) {
    const engine::Vec3 p = row->Position();
    dragOffset = {p.x - point.x, p.y - point.y, p.z};
    // Taking the row's present place as the target ends any glide left from an earlier fling.
    targetPosition = row->LocalPosition();
  }
  dragPointerId = pointerId;
  lastTouchX = currentTouchX = point.x;
  return this;
}

IObject* IEPalette::OnPointerDrag(engine::Vec2 point, int pointerId) {
  if (pointerId != dragPointerId) return nullptr;
  // Only upward travel from the press point lifts an item; sideways movement scrolls. The pointer
  // is given up first, so the palette can accept another press while the item is carried.
  if (IObject* item = dragObject.Get(); item && point.y - dragStart.y >= DRAG_THRESHOLD) {
    dragPointerId = EMPTY;
    dragObject = nullptr;
    if (!IsCreateMode) {
      RemoveIObject(item);
      UpdatePositions(bounceBack);
    }
    return item->OnPointerDown(point, pointerId);
  }
  if (engine::Transform* row = Row()) {
    // Only x follows the finger. The point is built in world space and then converted, because the
    // target is local to the row's parent.
    const engine::Vec3 world{point.x + dragOffset.x, row->Position().y, row->Position().z};
    engine::Transform* parent = row->Parent();
    targetPosition = parent ? parent->InverseTransformPoint(world) : world;
  }
  lastTouchX = currentTouchX;
  currentTouchX = point.x;
  return this;
}

IObject* IEPalette::OnPointerUp(engine::Vec2 /*point*/, int pointerId) {
  if (pointerId != dragPointerId) return nullptr;
  // The last drag step, multiplied, carries the row on after release; the next IUpdate clamps the
  // target to the soft limits.
  targetPosition.x += (currentTouchX - lastTouchX) * FLING;
  dragPointerId = EMPTY;
  dragObject = nullptr;
  return this;
}

bool IEPalette::OnHandleInteractee(IObject* interactee) {
  if (!isShowing || !interactee || interactee == this) return false;
  interactee->SetISystem(nullptr);
  // Removing an earlier entry first keeps an item from being listed twice, and the index below is
  // counted without it.
  std::erase_if(list, [interactee](const engine::Ref<IObject>& entry) { return entry.Get() == interactee; });
  const float x = interactee->Position().x;
  // The item goes before the first one standing to its right, or at the end. With items at -3, 0
  // and 3, a drop at x = 1 gets index 2.
  int index = static_cast<int>(list.size());
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] && list[i]->Position().x > x) {
      index = static_cast<int>(i);
      break;
    }
  AddIObject(interactee, index);
  UpdatePositions(bounceBack);
  return true;
}

void IEPalette::PalBtn(int index) {
  if (index < 0 || index >= static_cast<int>(allObj.size())) {
    GetWorld().GetLog().Warningf("{}: no object category {} of {}; the strip stays", Owner().Name(), index,
                                 allObj.size());
    return;
  }
  // The old items are destroyed, not released, as the new category is built from fresh copies of
  // its templates.
  for (auto& entry : list)
    if (IObject* item = entry.Get()) GetWorld().Destroy(&item->Owner());
  list.clear();
  for (auto& templ : allObj[index].templates)
    if (IObject* item = MakeItem(templ.Get(), {0, 0, 0})) AddIObject(item, -1);
  UpdatePositions(direct);
}

void IEPalette::TogglePalette(bool lerp) {
  isShowing = !isShowing;
  PlayOneShot("palette", 1);
  const engine::Vec2 dock = isShowing ? showPosition : hidePosition;
  // Each running slide is stopped before its successor starts; otherwise two routines would pull
  // the same value toward opposite ends.
  StopRoutine(dockSlide_);
  dockSlide_ = {};
  if (lerp) dockSlide_ = StartRoutine(SlideDock(dock));
  else dockPosition = {dock.x, dock.y, 10};
  const float cameraTarget = isShowing ? showCameraOffset : 0;
  if (!IsCreateMode) {
    StopRoutine(cameraSlide_);
    cameraSlide_ = {};
    if (lerp) cameraSlide_ = StartRoutine(SlideCamera(cameraTarget));
    else camOffset.y = cameraTarget;
  }
  const float rowTarget = isShowing ? contentShowOffset : contentHideOffset;
  StopRoutine(rowSlide_);
  rowSlide_ = {};
  if (lerp) rowSlide_ = StartRoutine(SlideRow(rowTarget));
  else newContentPosition.y = rowTarget;
  // Switched only when the touch collider sits on an object of its own; on the palette's object
  // this would turn off the whole palette.
  if (engine::Collider2D* touch = TouchCollider(); touch && &touch->Owner() != &Owner())
    touch->Owner().SetActive(isShowing);
}

engine::Routine IEPalette::SlideDock(engine::Vec2 target) {
  dockPosition.z = 10;
  // The exact comparison can end the loop because MoveTowards lands on the target instead of
  // passing it. Scaling by the frame time keeps the speed independent of the frame rate.
  while (dockPosition.x != target.x || dockPosition.y != target.y) {
    const float step = SLIDE_SPEED * static_cast<float>(GetWorld().DeltaTime());
    const engine::Vec2 at = engine::Vec2::MoveTowards({dockPosition.x, dockPosition.y}, target, step);
    dockPosition = {at.x, at.y, 10};
    co_await engine::WaitNextFrame();
  }
}

engine::Routine IEPalette::SlideCamera(float target) {
  while (camOffset.y != target) {
    camOffset.y = engine::math::MoveTowards(camOffset.y, target, SLIDE_SPEED * static_cast<float>(GetWorld().DeltaTime()));
    co_await engine::WaitNextFrame();
  }
}

engine::Routine IEPalette::SlideRow(float target) {
  while (newContentPosition.y != target) {
    newContentPosition.y =
        engine::math::MoveTowards(newContentPosition.y, target, SLIDE_SPEED * static_cast<float>(GetWorld().DeltaTime()));
    co_await engine::WaitNextFrame();
  }
}

void IEPalette::SwitchISystem(InteractiveSystem* hub) {
  if (!hub) return;
  // OnFrame may have switched the palette off while it had no hub. The dock then jumps straight to
  // its place for the current state, without a slide.
  Owner().SetActive(true);
  SetISystem(hub);
  const engine::Vec2 dock = hidePosition;
  dockPosition = {dock.x, dock.y, 10};
  if (isShowing) dockPosition = {showPosition.x, showPosition.y, 10};
  for (auto& entry : list)
    if (IObject* item = entry.Get()) {
      item->SetISystem(hub);
      // Listed items end without a hub, as OnHandleInteractee also leaves them; Release supplies
      // one when they go.
      item->SetISystem(nullptr);
    }
}

bool IEPalette::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "TogglePalette") {
    TogglePalette(true);
    return true;
  }
  if (name == "PalBtn") {
    // An integer of 0 falls back to the number, cut to a whole: 2.9 picks category 2, and 0 in
    // both picks the first.
    PalBtn(arg.integer != 0 ? arg.integer : static_cast<int>(arg.number));
    return true;
  }
  return IObject::OnMessage(name, arg);
}

}  // namespace Core::Systems::Palette
