#pragma once

#include <array>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/Touch.h"

namespace engine {

class PointerRouter;

// Pointers (ten touch slots, ids 0..9, and the mouse, id -1) and the device back key.
//
// Input is injected (by the runner's play script or by tests) and queued; the next frame's input
// phase dispatches the queue in injection order. A press goes to the UI first (see PointerRouter);
// a press no UI element took goes to the world through WorldPointerDown, its moves through
// WorldPointerDrag and its release through WorldPointerUp. World input can be blocked: by the
// counted BlockWorldInput, or wholesale (UI included) while an InputBlocker is active.
class Input final : public EngineSystem {
 public:
  explicit Input(World& world);

  // --- Injection (dispatched in the next frame's input phase) -----------------------------------
  void Press(int pointerId, Vec2 screenPosition);
  void Move(int pointerId, Vec2 screenPosition);
  void Release(int pointerId, Vec2 screenPosition);
  void PressBackKey();

  // --- State of the current frame ---------------------------------------------------------------
  // Touches (the mouse is not a touch) in the order they began; lifted ones stay for their last frame.
  int TouchCount() const { return static_cast<int>(touchOrder_.size()); }
  Touch GetTouch(int index) const;
  std::vector<Touch> Touches() const;
  bool BackKeyDown() const { return backKeyDown_; }
  bool IsPressed(int pointerId) const;
  bool AnyPressed() const;
  Vec2 PointerPosition(int pointerId) const;
  // The live record of a pointer (nullptr for an unknown id); kept current as events arrive.
  const PointerEvent* PointerRecord(int pointerId) const;
  // Whether the current press of that pointer went to the UI.
  bool PressTakenByUi(int pointerId) const;

  // Pixels a pointer must move from its press before the gesture counts as a drag.
  float DragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

  // --- World pointer events ---------------------------------------------------------------------
  Event<const PointerEvent&> WorldPointerDown;
  Event<const PointerEvent&> WorldPointerDrag;
  Event<const PointerEvent&> WorldPointerUp;

  // Counted: world pointer events are swallowed while the count is above zero.
  void BlockWorldInput() { ++worldBlocks_; }
  void UnblockWorldInput();
  // Counted: every new press (UI and world) is swallowed while above zero; used by InputBlocker.
  void BlockAllInput() { ++allBlocks_; }
  void UnblockAllInput();
  bool WorldInputBlocked() const { return worldBlocks_ > 0 || allBlocks_ > 0; }
  bool AllInputBlocked() const { return allBlocks_ > 0; }

  // The UI router the UI system installs; nullptr removes it.
  void SetUiRouter(PointerRouter* router) { router_ = router; }

  void OnInput() override;

 private:
  enum class Kind { Press, Move, Release, BackKey };
  struct Injected {
    Kind kind;
    int pointerId;
    Vec2 position;
  };
  struct Pointer {
    PointerEvent record;
    bool pressed = false;
    bool uiTook = false;
    bool worldGot = false;
    bool touchLive = false;
    TouchPhase phase = TouchPhase::Stationary;
    Vec2 frameDelta;
    double lastPressTime = -1e9;
    Vec2 lastPressPosition;
  };

  static bool ValidId(int pointerId) { return pointerId >= kMousePointerId && pointerId < kMaxTouches; }
  Pointer* Slot(int pointerId);
  const Pointer* Slot(int pointerId) const;
  void Inject(Kind kind, int pointerId, Vec2 position);
  void BeginFrame();
  void DispatchPress(int pointerId, Vec2 position);
  void DispatchMove(int pointerId, Vec2 position);
  void DispatchRelease(int pointerId, Vec2 position);
  Touch TouchOf(const Pointer& p) const;

  std::array<Pointer, kMaxTouches + 1> pointers_;  // slot 0 is the mouse, slot i + 1 is touch i
  std::vector<int> touchOrder_;
  std::vector<Injected> queue_;
  PointerRouter* router_ = nullptr;
  int worldBlocks_ = 0;
  int allBlocks_ = 0;
  bool backKeyDown_ = false;
  float dragThreshold_ = 10;
};

}  // namespace engine
