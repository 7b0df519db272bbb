/*
 * Runs a timeline as a routine on the director: Play picks an asset and starts Run, which wakes
 * each frame, adds the frame time to time_ and hands due cues to Fire, which looks up an animator
 * and starts the state. The fields running_, playing_ and time_ change together, both in Stop and
 * when Run ends by itself, so the getters agree on whether something plays.
 */
#include "engine/animation/Timeline.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

void TimelineCue::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, time);
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, state);
}

void TimelineAsset::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, duration);
  ENGINE_FIELD(v, cues);
}

void PlayableDirector::VisitFields(FieldVisitor& v) { ENGINE_FIELD(v, playableAsset); }

void PlayableDirector::Play(TimelineAsset* asset) {
  if (!asset) asset = playableAsset.Get();
  // Comes before the null check, so a call that finds no asset still ends the timeline that was
  // playing.
  Stop();
  if (!asset) {
    GetWorld().GetLog().Warningf("{}: no timeline to play", Owner().Name());
    return;
  }
  playing_ = asset;
  running_ = StartRoutine(Run(playing_));
}

void PlayableDirector::Stop() {
  if (running_) StopRoutine(running_);
  running_ = {};
  playing_ = nullptr;
  time_ = 0;
}

double PlayableDirector::Duration() const {
  const TimelineAsset* asset = running_ && playing_ ? playing_.Get() : playableAsset.Get();
  return asset ? std::max(0.0f, asset->duration) : 0;
}

Routine PlayableDirector::Run(Ref<TimelineAsset> asset) {
  // A sorted copy leaves the asset's own order alone and keeps later edits to its cues out of this
  // run; cues with equal times fire in their listed order.
  std::vector<TimelineCue> cues = asset->cues;
  std::stable_sort(cues.begin(), cues.end(), [](const TimelineCue& a, const TimelineCue& b) { return a.time < b.time; });
  const double duration = std::max(0.0f, asset->duration);
  time_ = 0;
  size_t next = 0;
  while (true) {
    // Cues fire before the end test, so one at the very end is not lost: with duration 1 and a
    // frame that takes time_ from 0.98 to 1.03, a cue at 1 fires and then the loop ends.
    for (; next < cues.size() && cues[next].time <= time_; ++next) Fire(cues[next]);
    if (time_ >= duration) break;
    co_await WaitNextFrame();
    time_ += GetWorld().DeltaTime();
  }
  running_ = {};
  playing_ = nullptr;
  time_ = 0;
}

void PlayableDirector::Fire(const TimelineCue& cue) {
  Transform* where = cue.target.empty() ? &transform() : transform().Find(cue.target);
  Animator* animator = where ? where->Owner().GetComponent<Animator>() : nullptr;
  if (!animator) {
    GetWorld().GetLog().Warningf("{}: timeline cue \"{}\" finds no animator at \"{}\"; skipped", Owner().Name(), cue.state,
                                 cue.target);
    return;
  }
  animator->Play(cue.state);
}

ENGINE_REGISTER_TYPE(TimelineAsset, "TimelineAsset");
ENGINE_REGISTER_TYPE(PlayableDirector, "PlayableDirector");

}  // namespace engine
