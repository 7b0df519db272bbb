/*
 * Moves a playback position along a clip and wraps or stops it at the end.
 */
#include "engine/core/PlaybackClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void PlaybackClock::Start(int64_t frame) {
  running_ = true;
  paused_ = false;
  startFrame_ = frame;
}

void PlaybackClock::Restart(int64_t frame) {
  time_ = 0;
  Start(frame);
}

void PlaybackClock::Stop() {
  running_ = false;
  paused_ = false;
  time_ = 0;
}

void PlaybackClock::SetTime(double seconds, double length) {
  time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, length) : 0.0;
}

bool PlaybackClock::Advance(double seconds, double rate, int64_t frame, double length, bool loop) {
  if (!IsPlaying() || startFrame_ == frame || seconds <= 0) return false;
  time_ += seconds * rate;
  if (time_ + kEndSlack < length) return false;
  if (loop && length > 0) {
    time_ = std::fmod(time_, length);
    // An end reached within the slack leaves time just under length, where fmod keeps it:
    // 1.9999995 of 2 becomes 0.
    if (length - time_ <= kEndSlack) time_ = 0;
  } else {
    // A looping clip of length 0 also stops here, since fmod by 0 gives NaN.
    time_ = length;
    running_ = false;
  }
  return true;
}

}  // namespace engine
