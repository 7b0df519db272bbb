#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

// One step of a timeline: at `time` the animator of `target` plays `state`.
struct TimelineCue {
  // Content fields (keys as named):
  float time = 0;      // seconds from the timeline's start; default 0
  std::string target;  // path of the object below the director's ("a/b"); "": the director's own
  std::string state;   // the animator state started there

  void VisitFields(FieldVisitor& v);
};

// A timeline asset: a length and the animation states it starts, each at its time. Record:
// {"duration": seconds, "cues": [{"time", "target", "state"}]}.
class TimelineAsset : public DataAsset {
 public:
  // Content fields (keys as named):
  float duration = 1;             // seconds the timeline lasts; default 1
  std::vector<TimelineCue> cues;  // in any order; default none

  void VisitFields(FieldVisitor& v) override;
};

// Plays one timeline at a time on its object tree: each cue in time order, and the end after the
// timeline's duration. A cue whose target or animator is missing is logged and skipped.
// Partial: no pause, no play speed, no other track kinds than animator states.
class PlayableDirector : public Component {
 public:
  // Content fields (keys as named):
  Ref<TimelineAsset> playableAsset;  // the timeline Play() plays; default none

  void VisitFields(FieldVisitor& v) override;

  // Plays the given timeline from its start (replacing one that plays); none: playableAsset.
  void Play(TimelineAsset* asset = nullptr);
  void Stop();
  bool IsPlaying() const { return static_cast<bool>(running_); }
  // The length of the timeline playing or, when none plays, of playableAsset; 0 without one.
  double Duration() const;
  // Seconds since the playing timeline started; 0 when none plays.
  double Time() const { return running_ ? time_ : 0; }

 private:
  Routine Run(Ref<TimelineAsset> asset);
  void Fire(const TimelineCue& cue);

  RoutineHandle running_;
  Ref<TimelineAsset> playing_;
  double time_ = 0;
};

}  // namespace engine
