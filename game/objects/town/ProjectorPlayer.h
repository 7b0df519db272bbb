#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class Camera;
class RawImage;
class VideoClip;
class VideoPlayer;
}  // namespace engine

// The projector's two clips, by number.
enum class ClipID : int32_t { One = 0, Two = 1 };

struct ClipInfo {
  ClipID clipID = ClipID::One;
  engine::Ref<engine::VideoClip> clip;
};

// The projector of the living room: a DVD player starts one of its two fixed clips on its screen
// and stops it. It sets itself up with the room's camera when the scene starts.
class ProjectorPlayer : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::VideoPlayer> videoPlayer;  // plays the clip; none: nothing plays
  engine::Ref<engine::AudioSource> audioSource;  // the clip's sound; none
  engine::Ref<engine::RawImage> image;           // the screen, on a canvas; none
  engine::Ref<engine::VideoClip> clipOne;        // clip One, the town's logo film; none
  engine::Ref<engine::VideoClip> clipTwo;        // clip Two, the counting film; none
  // Run-time state:
  std::vector<ClipInfo> clipInfos;               // built by Init
  engine::Ref<engine::VideoClip> currentClip;    // the last clip found
  engine::RoutineHandle videoRoutine;

  void VisitFields(engine::FieldVisitor& v) override;
  // Init with the camera of the hub above it.
  void OnStart() override;
  // Screen off, its canvas seen through the camera, the two clips listed.
  void Init(engine::Camera* sceneCamera);
  // The clip of that number (the last one found when no entry has it) starts on the screen.
  void PlayVideo(int32_t clip);
  // Screen off, the film stopped and its clip cleared.
  void StopVideo();
  // Prepares the current clip and plays it with its sound; with no clip, or one that fails, the
  // screen goes off again.
  engine::Routine StartVideoPlayer();

 private:
  void ShowScreen(bool shown);
};
