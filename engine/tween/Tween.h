#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/tween/Easing.h"

namespace engine {

// Frame times summed in doubles land a hair before or after a planned time; this much counts as there.
inline constexpr double kTweenTimeEpsilon = 1e-7;

enum class LoopType {
  Restart,  // each cycle starts again from the start value
  Yoyo,     // every second cycle plays backwards
};

// One stretch of a cycle to draw: times within the cycle, already mapped for backward (yoyo) cycles.
struct TweenSpan {
  double from = 0;
  double to = 0;
  bool restart = false;      // a new Restart cycle begins: jump back to the cycle's start first
  bool includeFrom = false;  // the pass begins afresh at `from`, so events exactly there are due
  bool silent = false;       // a rewind: set values only, no callbacks
};

// The timeline of one tween or sequence: an optional delay, then `loops` cycles of `duration` seconds.
// The owner moves it along with Goto; values are drawn by the derived class and callbacks fire on
// forward moves. Once its target (when it has one) is destroyed, the tween stops without callbacks.
class Tween {
 public:
  Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;
  virtual ~Tween() = default;

  // Moves to a time of the whole timeline (delay included); backward moves only set values.
  void Goto(double time, bool silent = false);
  void Advance(double dt) { Goto(position_ + dt); }
  // Jumps to the end (the end of the current cycle for endless loops), firing the callbacks on the way.
  void Complete();
  void Kill() { killed_ = true; }
  // True when the target is this tween's target, or the object of its target component.
  bool DrivesTarget(const Object* target) const;
  // Kills this tween when it drives the target, and any nested tweens that do.
  virtual void KillTarget(const Object* target);
  // True for this tween and, in a sequence, for any tween nested in it.
  virtual bool Contains(const Tween* other) const;

  double Position() const { return position_; }
  double TotalDuration() const;  // delay plus every cycle; infinite for endless loops
  // Not killed, not completed, and its target (if it has one) still exists.
  bool IsAlive() const { return !killed_ && !completed_ && !TargetGone(); }
  bool TargetGone() const { return hasTarget_ && !target_; }
  bool IsKilled() const { return killed_; }
  bool HasStarted() const { return started_; }
  const Object* Target() const { return target_.Get(); }

  // Settings, read when the tween moves.
  double delay = 0;
  double duration = 0;  // one cycle
  int loops = 1;        // -1: endless
  LoopType loopType = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  bool unscaled = false;  // moved by unscaled time, so pausing the game's clock does not stop it
  bool paused = false;
  bool inSequence = false;  // driven by a sequence instead of the Tweens system
  void SetTarget(Object* target);

  std::function<void()> onStart;     // when the delay is over and the start value is taken
  std::function<void()> onUpdate;    // after every forward move that draws values
  std::function<void()> onStepComplete;  // at the end of each loop cycle
  std::function<void()> onComplete;  // once, at the end of the last cycle

  // Relative tweens add their end value to the start value they capture.
  virtual void SetRelative(bool) {}

 protected:
  // Takes the start value; called once, when the delay is over.
  virtual void Capture() {}
  virtual void Render(const TweenSpan& span) = 0;
  // The eased progress at a time of the cycle.
  float Progress(double cycleTime) const;

 private:
  int Cycles() const;
  bool TargetLost();
  bool Fire(const std::function<void()>& callback);  // false once the callback killed the tween

  Ref<Object> target_;
  bool hasTarget_ = false;
  double position_ = 0;
  bool started_ = false;
  bool completed_ = false;
  bool killed_ = false;
  bool freshPass_ = true;  // the next forward move starts a pass from the beginning
};

}  // namespace engine
