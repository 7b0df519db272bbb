/*
 * Shows one of two video clips on a screen image. OnStart finds the scene's camera and hands it to
 * Init, which hides the screen and fills the clip table. PlayVideo looks a clip up there and
 * starts a routine that shows the screen, prepares the clip and plays it; StopVideo ends that
 * routine and hides the screen. One routine handle is shared, so at most one start is in progress.
 */
#include "game/objects/town/ProjectorPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/objects/town/ClipPreparation.h"

ENGINE_REGISTER_TYPE(ProjectorPlayer, "ProjectorPlayer");

void ProjectorPlayer::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, videoPlayer);
  ENGINE_FIELD(v, audioSource);
  ENGINE_FIELD(v, image);
  ENGINE_FIELD(v, clipOne);
  ENGINE_FIELD(v, clipTwo);
}

void ProjectorPlayer::OnStart() {
  // Without an InteractiveSystem above this object the canvas gets a null camera.
  auto* hub = Owner().GetComponentInParent<Core::Systems::InteractiveSystem>(true);
  Init(hub ? hub->Camera.Get() : nullptr);
}

void ProjectorPlayer::ShowScreen(bool shown) {
  if (engine::RawImage* screen = image.Get()) screen->SetEnabled(shown);
}

void ProjectorPlayer::Init(engine::Camera* sceneCamera) {
  ShowScreen(false);
  if (engine::RawImage* screen = image.Get()) {
    // The canvas is looked for only on the image's direct parent.
    engine::SceneObject* holder = screen->Owner().Parent();
    if (auto* canvas = holder ? holder->GetComponent<engine::Canvas>() : nullptr) canvas->camera = sceneCamera;
  }
  clipInfos = {{ClipID::One, clipOne}, {ClipID::Two, clipTwo}};
  auto name = [](const engine::Ref<engine::VideoClip>& clip) { return clip ? clip->Name() : std::string("none"); };
  GetWorld().GetLog().Info("Projector Init Hua with " + name(clipOne) + " and " + name(clipTwo));
}

void ProjectorPlayer::PlayVideo(int32_t clip) {
  // A number that matches no entry leaves currentClip as it was, so the previous choice starts
  // again.
  for (const ClipInfo& info : clipInfos) {
    if (static_cast<int32_t>(info.clipID) != clip) continue;
    currentClip = info.clip;
    GetWorld().GetLog().Info("Current clip is " + (info.clip ? info.clip->Name() : std::string("none")));
    break;
  }
  // The previous start is stopped first, or its preparation could finish later and play as well.
  StopRoutine(videoRoutine);
  videoRoutine = StartRoutine(StartVideoPlayer());
}

void ProjectorPlayer::StopVideo() {
  ShowScreen(false);
  // Stopped before the player, so that a clip still being prepared cannot start after the stop.
  StopRoutine(videoRoutine);
  videoRoutine = {};
  if (engine::VideoPlayer* video = videoPlayer.Get()) {
    video->Stop();
    video->clip.Reset();
  }
}

engine::Routine ProjectorPlayer::StartVideoPlayer() {
  ShowScreen(true);
  // Shared, because the routine reads the result after Prepare has finished.
  auto outcome = std::make_shared<ClipPreparation::Outcome>();
  co_await ClipPreparation::Prepare(videoPlayer, currentClip, Owner().Name(), outcome);
  // Fetched after the wait, since the player may have gone in the meantime. If it has, or if
  // preparing failed, the screen shown above is hidden again.
  engine::VideoPlayer* video = videoPlayer.Get();
  if (!outcome->ready || !video) {
    ShowScreen(false);
    co_return;
  }
  GetWorld().GetLog().Info("video player is ready to play the clip with clip " + currentClip->Name());
  video->Play();
  if (engine::AudioSource* sound = audioSource.Get()) sound->Play();
}
