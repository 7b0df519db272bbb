/*
 * Carries the start from the consent phase to the home screen: it waits for consent or a time
 * limit, plays the intro video, and at the video's end or failure either loads the home scene or
 * offers the download of the expansion file. Several events can lead to the same stage, so
 * introStarted_ and endHandled_ let the intro and its ending run once. The splash survives the
 * scene change and destroys itself after its wait for the home scene.
 */
#include "game/progression/SplashScreen.h"

#include <filesystem>
#include <functional>

#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

namespace {

// The home screen's load is given this long before the splash stops waiting for it.
constexpr double kHomeLoadLimitSeconds = 30;
// The consent phase is given this long (unscaled seconds) before the splash goes on without it; the
// phase still ends once when its answer comes.
constexpr double kConsentWaitLimitSeconds = 60;

}  // namespace

void SplashScreen::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, loadingPanel);
  ENGINE_FIELD(v, vp);
  ENGINE_FIELD(v, onlyAPK);
  ENGINE_FIELD(v, expansionFile);
}

void SplashScreen::OnEnable() {
  // The off-line road settles consent while the ad layer is still being created, so the phase may
  // be over before this splash listens: then it goes on at once.
  AdsHandler* ads = AdsHandler::Instance();
  if (ads && ads->ConsentPhaseEnded()) {
    PlayIntroVideo();
    return;
  }
  engine::Ref<SplashScreen> self(this);
  AdsHandler::OnConsentStatusSet().Add(this, [self] {
    if (self) self->PlayIntroVideo();
  });
  StartRoutine(WaitForConsentAtMost(kConsentWaitLimitSeconds));
}

engine::Routine SplashScreen::WaitForConsentAtMost(double seconds) {
  co_await engine::WaitUnscaledSeconds(seconds);
  // PlayIntroVideo would return by itself when consent came in time; this check keeps the warning
  // out of the log.
  if (introStarted_) co_return;
  GetWorld().GetLog().Warningf("The consent phase has not ended in {} s; the start goes on", seconds);
  PlayIntroVideo();
}

void SplashScreen::OnDisable() {
  AdsHandler::OnConsentStatusSet().RemoveOwner(this);
  StopListeningToVideo();
}

void SplashScreen::OnLateFrame() {
  // The Exit answer of the download dialog only sets the flag; the quit is requested here, in the
  // frame loop.
  if (exitRequested) GetWorld().RequestQuit();
}

void SplashScreen::PlayIntroVideo() {
  if (introStarted_) return;
  // Set before the routine starts, so the consent answer and the time limit cannot both start an
  // intro.
  introStarted_ = true;
  AdsHandler::OnConsentStatusSet().RemoveOwner(this);
  StartRoutine(IntroRoutine());
}

engine::Routine SplashScreen::IntroRoutine() {
  co_await engine::WaitNextFrame();
  if (loadingPanel) loadingPanel->SetActive(false);
  // The splash must outlive its own scene, because LoadSceneAsync goes on waiting here while the
  // home scene takes over.
  GetWorld().DontDestroyOnLoad(Owner().Root());
  engine::VideoPlayer* video = vp.Get();
  if (!video) {
    GetWorld().GetLog().Warning("The splash has no intro video; the start goes on without it");
    EndReached();
    co_return;
  }
  engine::Ref<SplashScreen> self(this);
  // Both handlers are added before Play, so an error raised while the video starts is heard too.
  // Either one leads to EndReached, so a broken video does not stop the start.
  video->LoopPointReached.Add(this, [self](engine::VideoPlayer&) {
    if (self) self->EndReached();
  });
  video->ErrorReceived.Add(this, [self](engine::VideoPlayer&, const std::string& message) {
    if (!self) return;
    self->GetWorld().GetLog().Warningf("The intro video cannot play ({}); the start goes on without it", message);
    self->EndReached();
  });
  video->Play();
}

bool SplashScreen::ExpansionFilePresent() const {
  // Looked for inside the content folder only.
  const std::filesystem::path relative(expansionFile);
  // Normalising first uncovers a path that climbs out further in: "a/../../b" becomes "../b" and
  // is refused, while "a/../b" becomes "b" and is looked up.
  if (relative.is_absolute() || relative.lexically_normal().string().starts_with("..")) {
    GetWorld().GetLog().Errorf("The expansion file path \"{}\" leaves the content folder; it counts as missing",
                               expansionFile);
    return false;
  }
  std::error_code error;
  // With the error_code overload a failed lookup gives false, so the file counts as missing and no
  // exception leaves the function.
  return std::filesystem::is_regular_file(GetWorld().Files().ContentRoot() / relative, error);
}

void SplashScreen::EndReached() {
  if (endHandled_) return;
  // The disk is asked only when an expansion file is named and onlyAPK is off; otherwise the start
  // needs no such file.
  if (expansionFile.empty() || onlyAPK || ExpansionFilePresent()) {
    endHandled_ = true;
    GetWorld().GetLog().Info("Loading Intro Video");
    StopListeningToVideo();
    StartRoutine(LoadSceneAsync());
    return;
  }
  GetWorld().GetLog().Warning("OBB is missing");
  OfferDownload();
}

void SplashScreen::OfferDownload() {
  // Set even if no dialog can be shown, so a further video event does not come back to this point.
  endHandled_ = true;
  StopListeningToVideo();
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (!plugin || !plugin->UI()) {
    GetWorld().GetLog().Error("The expansion file is missing and no native dialog can offer its download");
    return;
  }
  engine::Ref<SplashScreen> self(this);
  // The reply is matched to the order of the buttons: 0 is Download, 1 is Exit, and another value
  // does nothing. The reference is tested because the answer may come after the splash is gone.
  plugin->UI()->showDialog(DIALOG_TITLE, DIALOG_MESSAGE, {"Download", "Exit"}, [self](int reply) {
    if (!self) return;
    if (reply == 0) {
      // The store's downloader fetches the file and restarts the app; nothing more happens here.
      self->GetWorld().GetLog().Infof("Downloading the expansion file \"{}\"", self->expansionFile);
    } else if (reply == 1) {
      self->exitRequested = true;
    }
  });
}

void SplashScreen::StopListeningToVideo() {
  if (engine::VideoPlayer* video = vp.Get()) {
    video->LoopPointReached.RemoveOwner(this);
    video->ErrorReceived.RemoveOwner(this);
  }
}

engine::Routine SplashScreen::LoadSceneAsync() {
  const std::string* home = GetWorld().GetContent().SceneNameAt(1);
  if (!home) {
    GetWorld().GetLog().Error("The build list has no second scene to open after the splash");
    co_return;
  }
  // Copied because the name is still needed after the wait, when the content's own string need not
  // be there any more.
  const std::string homeName = *home;
  SceneConfig config = NewSceneConfig();
  FW_JSONHelper::SetSceneIDName(*config, homeName);
  homeRequested_ = true;
  GameManager_2::LoadScene(homeName, config);
  if (loadingPanel) loadingPanel->SetActive(true);
  const double started = GetWorld().UnscaledTime();
  // Named, not a temporary of the co_await: the condition owns a copy of the name.
  std::function<bool()> loaded = [this, started, homeName] {
    SceneBuilder* loader = SceneBuilder::Instance();
    // Ends the wait in two ways: the home scene is active and no builder is still loading, where a
    // missing builder counts as done, or the limit has passed. Started at 12 s, the wait gives up
    // once the unscaled clock is beyond 42 s.
    return (GetWorld().ActiveSceneName() == homeName && !(loader && loader->IsSceneLoading())) ||
           GetWorld().UnscaledTime() - started > kHomeLoadLimitSeconds;
  };
  co_await engine::WaitUntil(loaded);
  // Tells the two ways out apart: after a timeout another scene may still be active. The splash is
  // taken down in both cases.
  if (GetWorld().ActiveSceneName() != homeName)
    GetWorld().GetLog().Errorf("The home screen \"{}\" did not load", homeName);
  if (loadingPanel) loadingPanel->SetActive(false);
  // The object was exempted from scene unloading in IntroRoutine, so it has to remove itself.
  GetWorld().Destroy(&Owner());
}

ENGINE_REGISTER_TYPE(SplashScreen, "SplashScreen");
