#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoSystem.h"

namespace engine {

ENGINE_REGISTER_TYPE(VideoPlayer, "VideoPlayer");

void VideoPlayer::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, source);
  ENGINE_FIELD(v, clip);
  ENGINE_FIELD(v, url);
  ENGINE_FIELD(v, playOnEnable);
  ENGINE_FIELD(v, looping);
  ENGINE_FIELD(v, playbackSpeed);
  ENGINE_FIELD(v, targetTexture);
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
  if (clock_.IsPlaying()) return;
  if (prepared_) {
    StartPlaying();
    return;
  }
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  if (clock_.IsPlaying()) clock_.Pause();
}

void VideoPlayer::Stop() {
  preparing_ = prepared_ = playWhenPrepared_ = false;
  clock_.Stop();
}

void VideoPlayer::SetTime(double seconds) { clock_.SetTime(seconds, Length()); }

void VideoPlayer::StartPlaying() {
  clock_.Start(GetWorld().FrameCount());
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
  if (playWhenPrepared_ && prepared_ && !clock_.IsPlaying()) {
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
  if (clock_.Advance(seconds, std::max(0.f, playbackSpeed), frame, length_, looping)) LoopPointReached.Invoke(*this);
}

}  // namespace engine
