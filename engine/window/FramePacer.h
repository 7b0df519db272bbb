#pragma once

namespace engine {

// Decides how many fixed game steps a presented frame runs, from a clock read once per frame. The
// game advances by whole steps of its own length: a late frame runs the steps it missed, at most
// maxCatchUp of them, and the time beyond that is dropped, so the game slows down for a moment
// instead of racing to catch up; an early frame runs none.
class FramePacer {
 public:
  explicit FramePacer(double stepSeconds = 1.0 / 60, int maxCatchUp = 4);

  // The steps due at `now` (seconds from any origin). The first call gives one step; a clock that
  // goes back counts as one that stood still.
  int StepsDue(double now);
  // Seconds from `now` until the next step falls due (0 when one is due already).
  double SecondsToNextStep(double now) const;
  // Time the clamp has dropped so far, seconds.
  double DroppedSeconds() const { return dropped_; }
  double StepSeconds() const { return step_; }

 private:
  double step_;
  int maxCatchUp_;
  bool started_ = false;
  double last_ = 0;
  double accumulated_ = 0;
  double dropped_ = 0;
};

// Frames per second, the mean time a frame's work took and the share of a core the process used,
// measured over windows of about one second of the same clock.
class FrameMeter {
 public:
  // A frame ran at `now`; its work (steps, drawing, upload) took workSeconds; cpuSeconds is the
  // process's processor time so far (all its threads). True when this closed a window and the
  // figures changed.
  bool FrameDone(double now, double workSeconds, double cpuSeconds = 0);
  double FramesPerSecond() const { return fps_; }
  double FrameMilliseconds() const { return frameMs_; }
  // Processor time over wall time in the last window: 1 is one core kept busy.
  double CoreShare() const { return coreShare_; }

 private:
  bool started_ = false;
  double windowStart_ = 0;
  int frames_ = 0;
  double work_ = 0;
  double cpuAtStart_ = 0;
  double fps_ = 0;
  double frameMs_ = 0;
  double coreShare_ = 0;
};

}  // namespace engine
