#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
class VideoPlayer;
}

// The first scene's start-up: waits until the ad layer has settled consent, plays the intro video,
// makes sure the expansion data file is there (offering its download through the native dialog when
// it is not) and then opens the home screen behind the loading panel. It outlives the scene change it
// starts and destroys itself once the home screen is loaded.
class SplashScreen : public engine::Component {
 public:
  static constexpr const char* DIALOG_TITLE = "Tovik World";
  static constexpr const char* DIALOG_MESSAGE = "Need to download missing data files.";

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> loadingPanel;  // shown while the home screen loads; optional
  engine::Ref<engine::VideoPlayer> vp;  // the intro video; none or one that cannot play is skipped
  bool onlyAPK = false;  // the build carries all its data, so no expansion file is looked for; default false
  std::string expansionFile;  // content path of the main expansion file; empty: no store downloader; default empty

  // Run-time state:
  bool exitRequested = false;  // "Exit" in the download dialog: the app quits at the end of the frame

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnLateFrame() override;

  void PlayIntroVideo();
  void EndReached();
  // The intro has ended and the home screen's load was asked for.
  bool HomeRequested() const { return homeRequested_; }

 private:
  engine::Routine IntroRoutine();
  // Goes on without the consent outcome once `seconds` have passed without it.
  engine::Routine WaitForConsentAtMost(double seconds);
  engine::Routine LoadSceneAsync();
  bool ExpansionFilePresent() const;
  void OfferDownload();
  void StopListeningToVideo();

  bool introStarted_ = false;
  bool endHandled_ = false;
  bool homeRequested_ = false;
};
