#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;

// A weak handle to a tween: reads as inactive once the tween has completed or was killed, and
// every call on an ended tween does nothing. Settings are meant to be made before the tween starts.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

  bool IsActive() const;    // waiting, running or paused
  bool IsPlaying() const;   // active and not paused
  double Elapsed() const;   // seconds of its timeline played, delay included
  double Duration() const;  // one cycle, in seconds

  TweenHandle& SetEase(Ease ease);
  TweenHandle& SetEase(std::string_view name);  // an unknown name gives linear and a log line
  // loops: how many cycles (-1 endless); Yoyo plays every second cycle backwards.
  TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
  TweenHandle& SetDelay(double seconds);
  // Moves by unscaled time, so a game time scale of 0 does not stop it.
  TweenHandle& SetUnscaled(bool unscaled = true);
  // Once the target is destroyed the tween stops without further callbacks.
  TweenHandle& SetTarget(Object* target);
  // The end value is an offset from the value the tween starts from.
  TweenHandle& SetRelative(bool relative = true);

  TweenHandle& OnStart(std::function<void()> callback);
  TweenHandle& OnUpdate(std::function<void()> callback);        // after each move of the value
  TweenHandle& OnStepComplete(std::function<void()> callback);  // at the end of each loop cycle
  TweenHandle& OnComplete(std::function<void()> callback);

  void Pause();
  void Play();
  // Ends the tween; with complete, it first jumps to its end values and fires its callbacks.
  void Kill(bool complete = false);

  std::shared_ptr<Tween> Get() const { return tween_.lock(); }
  bool operator==(const TweenHandle& o) const { return Get() == o.Get(); }

 private:
  std::weak_ptr<Tween> tween_;
};

class Sequence;

// A handle to a sequence. Adding to a sequence that has started, or adding a tween that already
// runs, belongs to another sequence or has ended, is refused with a log line.
class SequenceHandle : public TweenHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(const std::shared_ptr<Sequence>& sequence);

  SequenceHandle& Append(const TweenHandle& tween);   // after everything placed so far
  SequenceHandle& Join(const TweenHandle& tween);     // at the start of the tween added last
  SequenceHandle& Insert(double at, const TweenHandle& tween);
  SequenceHandle& AppendInterval(double seconds);
  SequenceHandle& PrependInterval(double seconds);    // shifts everything placed so far
  SequenceHandle& AppendCallback(std::function<void()> callback);
  SequenceHandle& InsertCallback(double at, std::function<void()> callback);

 private:
  std::shared_ptr<Sequence> Seq() const;
  SequenceHandle& Report(std::string_view operation, const std::string& problem);
};

}  // namespace engine
