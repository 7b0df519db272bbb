#include "engine/window/FramePacer.h"

#include <algorithm>

namespace engine {

FramePacer::FramePacer(double stepSeconds, int maxCatchUp)
    : step_(stepSeconds > 0 ? stepSeconds : 1.0 / 60), maxCatchUp_(std::max(1, maxCatchUp)) {}

int FramePacer::StepsDue(double now) {
  if (!started_) {
    started_ = true;
    last_ = now;
    return 1;
  }
  accumulated_ += std::max(0.0, now - last_);
  last_ = std::max(last_, now);
  // A step is due once its whole length has passed; the tiny margin keeps a clock that ticks exactly
  // one step per frame from losing a step to rounding.
  int steps = static_cast<int>((accumulated_ + 1e-9) / step_);
  if (steps > maxCatchUp_) {
    dropped_ += accumulated_ - maxCatchUp_ * step_;
    accumulated_ = maxCatchUp_ * step_;
    steps = maxCatchUp_;
  }
  accumulated_ = std::max(0.0, accumulated_ - steps * step_);
  return steps;
}

double FramePacer::SecondsToNextStep(double now) const {
  if (!started_) return 0;
  const double pending = accumulated_ + std::max(0.0, now - last_);
  return std::max(0.0, step_ - pending);
}

bool FrameMeter::FrameDone(double now, double workSeconds, double cpuSeconds) {
  if (!started_) {
    started_ = true;
    windowStart_ = now;
    cpuAtStart_ = cpuSeconds;
    return false;
  }
  ++frames_;
  work_ += std::max(0.0, workSeconds);
  const double span = now - windowStart_;
  if (span < 1.0) return false;
  fps_ = frames_ / span;
  frameMs_ = work_ / frames_ * 1000;
  coreShare_ = std::max(0.0, cpuSeconds - cpuAtStart_) / span;
  cpuAtStart_ = cpuSeconds;
  windowStart_ = now;
  frames_ = 0;
  work_ = 0;
  return true;
}

}  // namespace engine
