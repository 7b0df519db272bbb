#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(VideoPlayer, "VideoPlayer");

namespace {
// Ends are compared with this slack so that a frame-stepped clock lands on a video's length.
constexpr double kSlack = 1e-6;
}  // namespace

void VideoPlayer::VisitFields(FieldVisitor& v) {
  v.Field("source", source);
  v.Field("clip", clip);
  v.Field("url", url);
  v.Field("playOnEnable", playOnEnable);
  v.Field("looping", looping);
  v.Field("playbackSpeed", playbackSpeed);
  v.Field("targetTexture", targetTexture);
}

void VideoPlayer::OnEnable() {
  GetWorld().System<VideoSystem>().Add(*this);
  if (playOnEnable && (source == VideoSource::Url ? !url.empty() : static_cast<bool>(clip))) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
  if (auto* system = GetWorld().FindSystem<VideoSystem>()) system->Remove(*this);
}

void VideoPlayer::Prepare() {
  if (prepared_ || preparing_) return;
  preparing_ = true;
  prepareFrame_ = GetWorld().FrameCount();
}

void VideoPlayer::Play() {
  if (!IsActiveAndEnabled()) {
    GetWorld().GetLog().Warningf("VideoPlayer on '{}': Play ignored, the player is disabled or inactive", Name());
    return;
  }
  if (playing_) return;
  if (prepared_) {
    StartPlaying();
    return;
  }
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  preparing_ = prepared_ = playing_ = paused_ = playWhenPrepared_ = false;
  time_ = 0;
}

void VideoPlayer::SetTime(double seconds) { time_ = std::isfinite(seconds) ? std::clamp(seconds, 0.0, Length()) : 0.0; }

void VideoPlayer::StartPlaying() {
  playing_ = true;
  paused_ = false;
  startFrame_ = GetWorld().FrameCount();
  Started.Invoke(*this);
}

void VideoPlayer::FinishPrepare() {
  preparing_ = false;
  const VideoSystem& system = GetWorld().System<VideoSystem>();
  VideoSystem::Opened opened;
  if (source == VideoSource::Url) {
    opened = url.empty() ? VideoSystem::Opened{false, 0, "no URL to play"} : system.OpenUrl(url);
  } else {
    const VideoClip* c = clip.Get();
    opened = c ? system.OpenClip(*c) : VideoSystem::Opened{false, 0, "no clip to play"};
  }
  Ref<VideoPlayer> self(this);
  if (!opened.ok) {
    playWhenPrepared_ = false;
    GetWorld().GetLog().Warningf("VideoPlayer on '{}': {}", Name(), opened.error);
    ErrorReceived.Invoke(*this, opened.error);
    return;
  }
  prepared_ = true;
  length_ = opened.length;
  PrepareCompleted.Invoke(*this);
  if (!self) return;
  if (playWhenPrepared_ && prepared_ && !playing_) {
    playWhenPrepared_ = false;
    StartPlaying();
  }
}

void VideoPlayer::Advance(double seconds) {
  const int64_t frame = GetWorld().FrameCount();
  if (preparing_ && prepareFrame_ != frame) {
    Ref<VideoPlayer> self(this);
    FinishPrepare();
    if (!self) return;
  }
  if (!playing_ || startFrame_ == frame || seconds <= 0) return;
  time_ += seconds * std::max(0.f, playbackSpeed);
  if (time_ + kSlack < length_) return;
  if (looping && length_ > 0) {
    time_ = std::fmod(time_, length_);
    if (length_ - time_ <= kSlack) time_ = 0;
  } else {
    time_ = length_;
    playing_ = false;
  }
  LoopPointReached.Invoke(*this);
}

}  // namespace engine
