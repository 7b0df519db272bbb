#pragma once

#include <cstdint>

namespace engine {

// Where one playback of a clip stands (a sound, a video): running or not, paused, seconds in, and
// the frame it started in. That frame does not count: playback started anywhere in a frame first
// moves in the next one.
class PlaybackClock {
 public:
  // Ends are compared with this slack so that a frame-stepped clock lands on a clip's length.
  static constexpr double kEndSlack = 1e-6;

  // Runs from where the time stands.
  void Start(int64_t frame);
  // Runs from the beginning.
  void Restart(int64_t frame);
  // Ends the playback and returns to the beginning.
  void Stop();
  void Pause() { paused_ = true; }
  void Resume() { paused_ = false; }

  bool Running() const { return running_; }  // started and not ended or stopped, paused or not
  bool Paused() const { return paused_; }
  bool IsPlaying() const { return running_ && !paused_; }
  double Time() const { return time_; }
  // Clamped to [0, length]; a value that is not a number goes to 0.
  void SetTime(double seconds, double length);

  // Moves on by seconds times rate, unless it is not playing, started in this frame or seconds is
  // not positive. True when the end of the clip was reached: a looping playback wraps round, any
  // other stops at the end.
  bool Advance(double seconds, double rate, int64_t frame, double length, bool loop);

 private:
  bool running_ = false;
  bool paused_ = false;
  double time_ = 0;
  int64_t startFrame_ = -1;
};

}  // namespace engine
