/*
 * Turns injected pointer and back-key events into per-pointer state, touch phases and calls to the
 * UI router or the world's pointer events. Injection only checks and queues; OnInput first ages
 * last frame's state, then dispatches the queue in order. A press decides who owns the pointer,
 * the UI, the world or nobody, and its moves and release follow that owner. Polling queries read
 * the same pointer slots that dispatch writes.
 */
#include "engine/input/Input.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/input/PointerRouter.h"

namespace engine {

namespace {
// A press this soon after the previous one of the same pointer, and this close to it, continues a
// multi-click series.
constexpr double kMultiClickSeconds = 0.3;
// Measured in screen pixels from the previous press, not from the first of the series.
constexpr float kMultiClickPixels = 20;

// Indexed by the number of an Input::Kind, so the names must stay in the order of that enum.
const char* KindName(int kind) {
  static const char* names[] = {"press", "move", "release", "back key"};
  return names[kind];
}
}  // namespace

Input::Input(World& world) : EngineSystem(world, SystemPhase::Input) {
  // Gives each slot its id up front, so that records and touches report the right pointer even
  // before a first press.
  for (int id = kMousePointerId; id < kMaxTouches; ++id) Slot(id)->record.pointerId = id;
}

// Ids start at -1, so they are shifted by one: -1 lives at index 0 and 0 at index 1. An id out of
// range gives null.
Input::Pointer* Input::Slot(int pointerId) {
  return ValidId(pointerId) ? &pointers_[static_cast<size_t>(pointerId + 1)] : nullptr;
}

const Input::Pointer* Input::Slot(int pointerId) const {
  return ValidId(pointerId) ? &pointers_[static_cast<size_t>(pointerId + 1)] : nullptr;
}

// --- Injection -----------------------------------------------------------------------------------

void Input::Press(int pointerId, Vec2 screenPosition) { Inject(Kind::Press, pointerId, screenPosition); }
void Input::Move(int pointerId, Vec2 screenPosition) { Inject(Kind::Move, pointerId, screenPosition); }
void Input::Release(int pointerId, Vec2 screenPosition) { Inject(Kind::Release, pointerId, screenPosition); }
void Input::PressBackKey() { Inject(Kind::BackKey, 0, {}); }

// The gate for all input: the dispatch methods dereference Slot(pointerId) unchecked because bad
// ids never enter the queue. A non-finite position would spoil the later delta and distance sums.
void Input::Inject(Kind kind, int pointerId, Vec2 position) {
  const char* name = KindName(static_cast<int>(kind));
  if (kind != Kind::BackKey && !ValidId(pointerId)) {
    world_.GetLog().Warningf("Input: {} for unknown pointer {} ignored (ids are -1 to {})", name, pointerId,
                             kMaxTouches - 1);
    return;
  }
  if (!std::isfinite(position.x) || !std::isfinite(position.y)) {
    world_.GetLog().Warningf("Input: {} for pointer {} at a non-finite position ignored", name, pointerId);
    return;
  }
  queue_.push_back({kind, pointerId, position});
}

// --- Queries -------------------------------------------------------------------------------------

Touch Input::TouchOf(const Pointer& p) const {
  return Touch{p.record.pointerId, p.phase, p.record.position, p.frameDelta};
}

// The index counts through the touches in the order they were pressed; it is not a pointer id. A
// touch that ended this frame is still included.
Touch Input::GetTouch(int index) const {
  if (index < 0 || index >= TouchCount()) {
    world_.GetLog().Warningf("Input: touch index {} out of range (touch count {})", index, TouchCount());
    return {};
  }
  return TouchOf(*Slot(touchOrder_[static_cast<size_t>(index)]));
}

std::vector<Touch> Input::Touches() const {
  std::vector<Touch> out;
  for (int id : touchOrder_) out.push_back(TouchOf(*Slot(id)));
  return out;
}

bool Input::IsPressed(int pointerId) const {
  const Pointer* p = Slot(pointerId);
  return p && p->pressed;
}

bool Input::AnyPressed() const {
  return std::any_of(pointers_.begin(), pointers_.end(), [](const Pointer& p) { return p.pressed; });
}

Vec2 Input::PointerPosition(int pointerId) const {
  const Pointer* p = Slot(pointerId);
  return p ? p->record.position : Vec2{};
}

// Points at the live record, which later events of the same pointer overwrite; copy it to keep a
// snapshot.
const PointerEvent* Input::PointerRecord(int pointerId) const {
  const Pointer* p = Slot(pointerId);
  return p ? &p->record : nullptr;
}

bool Input::PressTakenByUi(int pointerId) const {
  const Pointer* p = Slot(pointerId);
  return p && p->pressed && p->uiTook;
}

void Input::UnblockWorldInput() {
  // Blocks are counted, so each needs its own unblock. Stopping at 0 keeps a surplus call from
  // upsetting the count for later blocks.
  if (worldBlocks_ == 0) {
    world_.GetLog().Warning("Input: UnblockWorldInput without a matching BlockWorldInput");
    return;
  }
  --worldBlocks_;
}

void Input::UnblockAllInput() {
  if (allBlocks_ == 0) {
    world_.GetLog().Warning("Input: UnblockAllInput without a matching BlockAllInput");
    return;
  }
  --allBlocks_;
}

// --- Dispatch ------------------------------------------------------------------------------------

void Input::OnInput() {
  // Runs even when nothing was injected, so that phases, deltas and the back key last exactly one
  // frame.
  BeginFrame();
  // Handlers may inject more input; that belongs to the next frame.
  std::vector<Injected> events;
  events.swap(queue_);
  for (const Injected& e : events) {
    switch (e.kind) {
      case Kind::Press: DispatchPress(e.pointerId, e.position); break;
      case Kind::Move: DispatchMove(e.pointerId, e.position); break;
      case Kind::Release: DispatchRelease(e.pointerId, e.position); break;
      case Kind::BackKey: backKeyDown_ = true; break;
    }
  }
}

void Input::BeginFrame() {
  backKeyDown_ = false;
  // An ended touch stays listed for the rest of its frame so that polling code can see it, and
  // leaves here. Pressed in frame 1, idle in 2 and released in 3, it reads Began, Stationary,
  // Ended and is gone in 4.
  std::erase_if(touchOrder_, [this](int id) {
    Pointer& p = *Slot(id);
    if (p.phase != TouchPhase::Ended) return false;
    p.touchLive = false;
    return true;
  });
  for (int id : touchOrder_) {
    Pointer& p = *Slot(id);
    p.phase = TouchPhase::Stationary;
    p.frameDelta = {};
  }
}

void Input::DispatchPress(int pointerId, Vec2 position) {
  Pointer& p = *Slot(pointerId);
  if (p.pressed) {
    world_.GetLog().Warningf("Input: press for pointer {} that is already pressed ignored", pointerId);
    return;
  }
  const double now = world_.UnscaledTime();
  // Each press is compared with the one before it, so a series can outlast the limit: presses at
  // 0, 0.25 and 0.5 seconds on one spot count 1, 2, 3.
  const bool series = now - p.lastPressTime <= kMultiClickSeconds &&
                      Vec2::Distance(position, p.lastPressPosition) <= kMultiClickPixels;
  PointerEvent& r = p.record;
  r.clickCount = series ? r.clickCount + 1 : 1;
  r.position = position;
  r.delta = {};
  r.pressPosition = position;
  r.pressTime = now;
  r.dragging = false;
  r.hitObject.Reset();
  r.pressObject.Reset();
  p.lastPressTime = now;
  p.lastPressPosition = position;
  p.pressed = true;
  p.uiTook = false;
  p.worldGot = false;

  if (pointerId != kMousePointerId) {
    // A finger released and pressed again within one frame is still listed; adding it twice would
    // report two touches for one pointer.
    if (!p.touchLive) touchOrder_.push_back(pointerId);
    p.touchLive = true;
    p.phase = TouchPhase::Began;
    p.frameDelta = {};
  }

  // The press is recorded but has no owner, so its moves and release reach nobody, even if the
  // block ends before the finger lifts.
  if (AllInputBlocked()) return;
  p.uiTook = router_ && router_->RoutePress(r);
  if (p.uiTook || WorldInputBlocked()) return;
  p.worldGot = true;
  WorldPointerDown.Invoke(r);
}

void Input::DispatchMove(int pointerId, Vec2 position) {
  Pointer& p = *Slot(pointerId);
  if (!p.pressed) {
    world_.GetLog().Infof("Input: move for pointer {} that was never pressed ignored", pointerId);
    return;
  }
  PointerEvent& r = p.record;
  // Taken before the position is overwritten, so it is the step since this pointer's previous
  // event.
  r.delta = position - r.position;
  r.position = position;
  // Stays set until the next press, even if the pointer returns to where it started.
  if (Vec2::Distance(position, r.pressPosition) > dragThreshold_) r.dragging = true;
  if (p.touchLive) {
    // Adds up over the frame: two moves of 3 and 4 pixels to the right give 7. Began is kept, so a
    // press that moves in its first frame still shows up as new.
    p.frameDelta += r.delta;
    if (p.phase != TouchPhase::Began) p.phase = TouchPhase::Moved;
  }

  // The UI keeps a press it took until release. The world's drags pause while world input is
  // blocked and go on once it is not.
  if (p.uiTook) {
    if (router_) router_->RouteMove(r);
  } else if (p.worldGot && !WorldInputBlocked()) {
    WorldPointerDrag.Invoke(r);
  }
}

void Input::DispatchRelease(int pointerId, Vec2 position) {
  Pointer& p = *Slot(pointerId);
  if (!p.pressed) {
    world_.GetLog().Infof("Input: release for pointer {} that was never pressed ignored", pointerId);
    return;
  }
  PointerEvent& r = p.record;
  r.delta = position - r.position;
  r.position = position;
  if (p.touchLive) {
    p.frameDelta += r.delta;
    p.phase = TouchPhase::Ended;
  }
  // Cleared before the handlers run, so IsPressed is already false inside them, while the owner
  // flags below last until they return.
  p.pressed = false;

  // A press the world saw always gets its release, even under a block that began meanwhile, so
  // that nothing the world picked up stays held by a finger that is gone.
  if (p.uiTook) {
    if (router_) router_->RouteRelease(r);
  } else if (p.worldGot) {
    WorldPointerUp.Invoke(r);
  }
  p.uiTook = false;
  p.worldGot = false;
}

}  // namespace engine
