/*
 * Moves a position along a timeline of one delay followed by cycles, and turns each move into
 * spans that the derived class draws. Goto does the work: a forward move is cut at the cycle
 * borders and fires callbacks, a backward move draws one silent span. Rendering and callbacks can
 * run outside code that kills the tween, so killed_ is checked again after them. Being completed
 * is not final, since moving back clears it.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/Component.h"

namespace engine {
namespace {

constexpr double kTimeEpsilon = kTweenTimeEpsilon;
// A very short looping tween under a long frame would otherwise replay thousands of cycles at once.
constexpr int64_t kMaxCyclesPerMove = 1000;

}  // namespace

void Tween::SetTarget(Object* target) {
  // hasTarget_ is kept apart from the Ref because a Ref whose object was destroyed looks the same
  // as one that was never set.
  target_.Reset(target);
  hasTarget_ = target != nullptr;
}

bool Tween::DrivesTarget(const Object* target) const {
  const Object* mine = Target();
  if (!target || !mine) return false;
  if (mine == target) return true;
  // A tween of a component belongs to the component's object too.
  const auto* component = dynamic_cast<const Component*>(mine);
  return component && static_cast<const Object*>(&component->Owner()) == target;
}

void Tween::KillTarget(const Object* target) {
  if (DrivesTarget(target)) killed_ = true;
}

bool Tween::Contains(const Tween* other) const {
  return other == this;
}

// Loops of 0 count as one cycle, and so does an endless tween without a duration, which would
// otherwise have no end to reach.
int Tween::Cycles() const {
  if (loops < 0) return duration > 0 ? std::numeric_limits<int>::max() : 1;
  return std::max(loops, 1);
}

double Tween::TotalDuration() const {
  if (loops < 0 && duration > 0) return std::numeric_limits<double>::infinity();
  // A delay of 0.5 and 3 loops of 2 seconds give 6.5.
  return std::max(delay, 0.0) + std::max(duration, 0.0) * Cycles();
}

float Tween::Progress(double cycleTime) const {
  if (duration <= 0) return 1;
  return EaseProgress(ease, static_cast<float>(cycleTime / duration));
}

bool Tween::TargetLost() {
  if (hasTarget_ && !target_) killed_ = true;
  return killed_;
}

bool Tween::Fire(const std::function<void()>& callback) {
  if (callback) callback();
  return !killed_;
}

void Tween::Goto(double time, bool silent) {
  if (killed_ || TargetLost()) return;
  const double total = TotalDuration();
  double t = std::max(time, 0.0);
  if (t > total - kTimeEpsilon) t = total;
  const double from = position_;
  position_ = t;
  const double start = std::max(delay, 0.0);
  const double d = std::max(duration, 0.0);
  // Snapping onto the end of the delay, like the snap onto the total above, stops a rounding error
  // from holding the start back by a frame.
  if (t < start && t > start - kTimeEpsilon) t = position_ = start;

  if (t < start) {
    // Back inside the delay (a sequence rewinding): show the start values again.
    if (started_ && t < from) Render({0, 0, false, false, true});
    completed_ = false;
    freshPass_ = true;
    return;
  }
  if (t < from) {
    completed_ = false;
    freshPass_ = t <= start;
    // With no delay and cycles of 2 seconds, going back to 2.5 gives local 0.5 in cycle 1; Yoyo
    // plays that cycle backwards, so it draws 1.5.
    double local = d > 0 ? std::clamp(std::fmod(t - start, d), 0.0, d) : 0;
    const int64_t k = d > 0 ? static_cast<int64_t>(std::floor((t - start) / d)) : 0;
    if (t >= total && d > 0) local = d;
    const bool reversed = loopType == LoopType::Yoyo && k % 2 == 1;
    const double at = reversed ? d - local : local;
    Render({at, at, false, false, true});
    return;
  }

  bool fresh = freshPass_;
  if (!started_) {
    started_ = true;
    fresh = true;
    Capture();
    if (!silent && !Fire(onStart)) return;
  }
  // A move of zero length draws nothing, except on a fresh pass, where the start value has yet to
  // be shown.
  if (t == from && !fresh) return;
  freshPass_ = false;
  const bool atEnd = t >= total;

  if (d <= 0) {
    Render({0, 0, false, fresh, silent});
    if (killed_) return;
  } else {
    const int64_t lastCycle = Cycles() - 1;
    auto cycleOf = [&](double x) {
      // The epsilon counts a time just short of a border as the next cycle. The cap keeps the very
      // end in the last cycle: 3 loops of 2 seconds at time 6 give 3, capped to 2.
      return std::min(static_cast<int64_t>(std::floor((x + kTimeEpsilon) / d)), lastCycle);
    };
    double a = std::max(from - start, 0.0);
    const double b = t - start;
    int64_t ka = cycleOf(a);
    const int64_t kb = cycleOf(b);
    if (kb - ka > kMaxCyclesPerMove) {
      ka = kb - kMaxCyclesPerMove;
      a = static_cast<double>(ka) * d;
    }
    // With 2-second cycles, a move from 1.5 to 4.5 gives the spans 1.5 to 2, 0 to 2 and 0 to 0.5;
    // under Yoyo the middle one runs from 2 to 0.
    for (int64_t k = ka; k <= kb; ++k) {
      const double base = static_cast<double>(k) * d;
      const double lf = k == ka ? std::clamp(a - base, 0.0, d) : 0;
      const double lt = k == kb ? (atEnd ? d : std::clamp(b - base, 0.0, d)) : d;
      const bool reversed = loopType == LoopType::Yoyo && k % 2 == 1;
      TweenSpan span;
      span.from = reversed ? d - lf : lf;
      span.to = reversed ? d - lt : lt;
      span.restart = k != ka && loopType == LoopType::Restart;
      // A Restart cycle jumps back to 0, so events there are due again. A Yoyo cycle turns at the
      // point just reached, whose events have already fired.
      span.includeFrom = k == ka ? fresh : loopType == LoopType::Restart;
      span.silent = silent;
      Render(span);
      if (killed_) return;
      if (k < kb && !silent && !Fire(onStepComplete)) return;
    }
  }
  if (!silent && !Fire(onUpdate)) return;
  if (atEnd && !completed_) {
    // Set before the callbacks run, so that a Complete called from one of them returns at once.
    completed_ = true;
    if (!silent && Fire(onStepComplete)) Fire(onComplete);
  }
}

void Tween::Complete() {
  if (killed_ || completed_) return;
  if (std::isinf(TotalDuration())) {
    // Endless loops end with the cycle under way.
    const double played = std::max(position_ - std::max(delay, 0.0), 0.0);
    // At 5 seconds with 2-second cycles and no delay this gives 3 cycles, so the tween ends at 6.
    // The division is fine because only a positive duration can make the total infinite.
    const double cycle = std::floor(played / duration) + 1;
    loops = static_cast<int>(std::min(cycle, static_cast<double>(std::numeric_limits<int>::max())));
  }
  Goto(TotalDuration());
}

}  // namespace engine
