/*
 * Plays a video into a render texture, driven by Advance with the seconds of a step. Play or
 * Prepare just marks the player; a later frame's Advance opens the source, decodes the sound and
 * shows the first picture, then starts the clock if Play was asked for. From then on the clock
 * alone decides the time, and both the picture and the sound's start position are taken from it.
 * Events run outside code that may stop, restart or destroy the player, so members are read after
 * an event just where that has been checked.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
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
  // Plays by itself just when the chosen source names something, so an empty player logs no
  // warning on being enabled.
  if (playOnEnable && (source == VideoSource::Url ? !url.empty() : static_cast<bool>(clip))) Play();
}

void VideoPlayer::OnDisable() {
  Stop();
  if (auto* system = GetWorld().FindSystem<VideoSystem>()) system->Remove(*this);
}

void VideoPlayer::Prepare() {
  if (prepared_ || preparing_) return;
  // Opens nothing yet: the frame number is noted and FinishPrepare does the work from Advance in
  // another frame.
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
  // Remembered until preparation ends. Setting it also turns a plain Prepare already under way
  // into a start, as the call below then returns at once.
  playWhenPrepared_ = true;
  Prepare();
}

void VideoPlayer::Pause() {
  if (!clock_.IsPlaying()) return;
  clock_.Pause();
  // The mixer forgets the source, so resuming through Play starts the sound again at the clock's
  // time.
  StopSound();
}

void VideoPlayer::Stop() {
  preparing_ = prepared_ = playWhenPrepared_ = false;
  clock_.Stop();
  // Must come before sound_ is reset, since StopSound does nothing without a sound and the mixer
  // would keep its source.
  StopSound();
  decoder_.reset();
  sound_.reset();
}

void VideoPlayer::SetTime(double seconds) {
  clock_.SetTime(seconds, Length());
  // The sound has to be started again at the new position; the picture follows with the next
  // Advance.
  if (clock_.IsPlaying()) StartSound();
}

void VideoPlayer::StartPlaying() {
  clock_.Start(GetWorld().FrameCount());
  StartSound();
  Started.Invoke(*this);
}

void VideoPlayer::StartSound() {
  if (!sound_) return;
  AudioMixer* mixer = GetWorld().System<AudioSystem>().Mixer();
  if (!mixer) return;
  MixerSourceState state;
  // A negative speed becomes 0, the same limit Advance puts on the clock.
  state.pitch = std::max(0.f, playbackSpeed);  // the sound keeps up with the pictures
  mixer->SetSource(InstanceId(), state);
  mixer->PlayMain(InstanceId(), sound_, Time());
}

void VideoPlayer::StopSound() {
  if (!sound_) return;
  if (AudioSystem* audio = GetWorld().FindSystem<AudioSystem>(); audio && audio->Mixer())
    audio->Mixer()->Forget(InstanceId());
}

// False means that playback ended on an error and the event for it has run, so callers return at
// once without touching the player. Having no decoder or no target counts as success: the clock
// runs without pictures.
bool VideoPlayer::ShowFrame() {
  RenderTexture* target = targetTexture.Get();
  if (!decoder_ || !target) return true;
  std::string error;
  switch (decoder_->ShowAt(Time(), *target, error)) {
    case VideoDecoder::Frame::New:
      GetWorld().System<RenderSystem>().PictureChanged();
      return true;
    case VideoDecoder::Frame::Same:
      return true;
    case VideoDecoder::Frame::Failed:
      EndOnFailure(error);
      return false;
  }
  return true;
}

void VideoPlayer::EndOnFailure(const std::string& error) {
  const VideoClip* c = clip.Get();
  playWhenPrepared_ = false;
  GetWorld().GetLog().Warningf("VideoPlayer on '{}': video clip '{}' cannot be decoded on ({}); it ends here", Name(),
                               c ? c->Name() : std::string(), error);
  decoder_.reset();
  StopSound();
  sound_.reset();
  clock_.Stop();
  // Comes last, since a handler may destroy the player; those waiting for the end of the video are
  // told, as at a normal end.
  LoopPointReached.Invoke(*this);
}

void VideoPlayer::FinishPrepare() {
  preparing_ = false;
  const VideoSystem& system = GetWorld().System<VideoSystem>();
  VideoSystem::Opened opened;
  std::shared_ptr<VideoDecoder> decoder;
  if (source == VideoSource::Url) {
    opened = url.empty() ? VideoSystem::Opened{false, 0, "no URL to play"} : system.OpenUrl(url);
  } else {
    const VideoClip* c = clip.Get();
    opened = c ? system.OpenClip(*c, decoder) : VideoSystem::Opened{false, 0, "no clip to play"};
  }
  // Tells after PrepareCompleted whether a handler has destroyed this player.
  Ref<VideoPlayer> self(this);
  if (!opened.ok) {
    playWhenPrepared_ = false;
    GetWorld().GetLog().Warningf("VideoPlayer on '{}': {}", Name(), opened.error);
    ErrorReceived.Invoke(*this, opened.error);
    return;
  }
  prepared_ = true;
  length_ = opened.length;
  decoder_ = std::move(decoder);
  // Without a mixer the sound is not decoded at all. A sound that fails to decode leaves sound_
  // null, which the sound methods treat as silence.
  if (AudioMixer* mixer = GetWorld().System<AudioSystem>().Mixer(); mixer && decoder_) {
    auto samples = std::make_shared<std::vector<float>>();
    std::string error;
    if (decoder_->DecodeSound(mixer->SampleRate(), *samples, error)) {
      if (!samples->empty()) sound_ = std::move(samples);
    } else {
      GetWorld().GetLog().Warningf("VideoPlayer on '{}': the video's sound cannot be decoded ({}); it plays silent",
                                   Name(), error);
    }
  }
  // Shown before the event, so its handlers find the first picture in the target.
  if (!ShowFrame()) return;
  PrepareCompleted.Invoke(*this);
  if (!self) return;
  // Tested again after the event: a handler may have called Stop, which clears prepared_, or Play,
  // which has started the clock already.
  if (playWhenPrepared_ && prepared_ && !clock_.IsPlaying()) {
    playWhenPrepared_ = false;
    StartPlaying();
  }
}

void VideoPlayer::Advance(double seconds) {
  const int64_t frame = GetWorld().FrameCount();
  // A Prepare made in frame 10 is finished in frame 11 at the earliest, even if Advance still runs
  // in frame 10.
  if (preparing_ && prepareFrame_ != frame) {
    Ref<VideoPlayer> self(this);
    FinishPrepare();
    if (!self) return;
  }
  // Taken before the clock moves, so the step that ends the video still shows its final picture.
  const bool playing = clock_.IsPlaying();
  const bool ended = clock_.Advance(seconds, std::max(0.f, playbackSpeed), frame, length_, looping);
  if (playing && !ShowFrame()) return;
  if (!ended) return;
  // Brings the sound back in step with the clock after the jump to the start.
  if (looping) StartSound();
  LoopPointReached.Invoke(*this);
}

}  // namespace engine
