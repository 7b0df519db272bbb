#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/PlaybackClock.h"
#include "engine/core/Ref.h"

namespace engine {

class RenderTexture;
class VideoClip;
class VideoDecoder;

enum class VideoSource { Clip, Url };

// Plays a video clip of the content or a URL (see VideoSystem for what a URL holds). Prepare opens the
// video over a frame: PrepareCompleted follows on the next frame, or ErrorReceived when there is no
// clip or URL or it cannot be opened. Play prepares first when needed. Time runs with the scaled frame
// time; at the end LoopPointReached fires and the player either starts over (looping) or stops.
// A clip with a file is decoded as its time runs: the target texture shows the frame due at the
// player's time (the first one once prepared), and while a sound output is open the file's sound
// plays through the audio mixer. A file that stops decoding part way is logged once and the
// player ends there as at the clip's end.
class VideoPlayer : public Component {
 public:
  // Content fields (keys as named):
  VideoSource source = VideoSource::Clip;  // 0 the clip, 1 the URL
  Ref<VideoClip> clip;  // the video of the content played under source 0
  std::string url;  // what is played under source 1 (see VideoSystem)
  bool playOnEnable = true;  // plays on enable when there is a clip (or URL) to play
  bool looping = false;  // starts over at the end instead of stopping
  float playbackSpeed = 1;  // multiplies the frame time; negative: 0
  Ref<RenderTexture> targetTexture;  // where the pictures are drawn; none: they are not decoded

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  void Prepare();
  void Play();
  void Pause();
  // Stops and closes the video: it must be prepared again; the time returns to 0.
  void Stop();

  bool IsPrepared() const { return prepared_; }
  bool IsPlaying() const { return clock_.IsPlaying(); }
  bool IsPaused() const { return clock_.Paused(); }
  double Time() const { return clock_.Time(); }
  void SetTime(double seconds);  // clamped to the video's length
  double Length() const { return prepared_ ? length_ : 0; }

  Event<VideoPlayer&> PrepareCompleted;
  Event<VideoPlayer&, const std::string&> ErrorReceived;  // player, message
  Event<VideoPlayer&> Started;
  Event<VideoPlayer&> LoopPointReached;

  // One frame of playback; the video system calls it every frame.
  void Advance(double seconds);

 private:
  void FinishPrepare();
  void StartPlaying();
  // The frame due now into the target texture; false when the file failed (the player then ended).
  bool ShowFrame();
  void EndOnFailure(const std::string& error);
  void StartSound();
  void StopSound();

  // Run-time state:
  bool preparing_ = false;
  bool prepared_ = false;
  bool playWhenPrepared_ = false;
  int64_t prepareFrame_ = -1;  // frame Prepare was asked in: it completes on a later one
  PlaybackClock clock_;
  double length_ = 0;
  std::shared_ptr<VideoDecoder> decoder_;  // while prepared with a file
  std::shared_ptr<const std::vector<float>> sound_;  // the file's sound at the mixer's rate, if any
};

}  // namespace engine
