/*
 * Runs the life of one banner view, from waiting for the ad network to measuring the loaded
 * banner. A load or reload starts a routine that waits until AdsHandler is initialized, makes a
 * fresh view, attaches the listeners, sends the request and hides the view. From then on the
 * view's events drive the state: a loaded ad resets the failure count and stores the height, and a
 * failed one schedules a full reload. Being off line also leads to a reload, after a longer delay.
 */
#include "game/services/ads/BannerAdViewer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/services/AdNetwork.h"
#include "game/services/ads/AdRetry.h"
#include "game/services/ads/AdsHandler.h"

void BannerAdViewer::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, adData); }

void BannerAdViewer::OnCreate() {
  SingletonComponent::OnCreate();
  // Only an object without a parent is kept across scene loads here; a child shares the fate of
  // its parent.
  if (!transform().Parent()) GetWorld().DontDestroyOnLoad(&Owner());
}

std::string BannerAdViewer::UnitId() const {
  AdsHandler* ads = AdsHandler::Instance();
  const bool test = ads && ads->adData && ads->adData->useTestAds;
  return test ? TestUnitId : adData.AdID();
}

// Both parts are needed: DestroyAd drops the view but leaves adLoadState as it was, so the state
// alone could still say Loaded.
bool BannerAdViewer::IsAdLoaded() const { return bannerView_ && adLoadState == AdLoadState::Loaded; }

void BannerAdViewer::LoadBannerAd() { adLoadRoutine_ = StartRoutine(LoadWhenStarted(false)); }

void BannerAdViewer::DestroyAndReload() {
  // A load still waiting for the ad network is stopped first; otherwise both routines would go on
  // once it starts, and each would make a view and send a request.
  if (adLoadRoutine_) StopRoutine(adLoadRoutine_);
  adLoadRoutine_ = StartRoutine(LoadWhenStarted(true));
}

engine::Routine BannerAdViewer::LoadWhenStarted(bool destroyFirst) {
  // The handler is looked up again at each check, because it may not exist yet when the load is
  // asked for.
  co_await engine::WaitUntil([] {
    AdsHandler* ads = AdsHandler::Instance();
    return ads && ads->IsInitialized();
  });
  if (destroyFirst) DestroyAd();
  _CreateBannerView();
  _LoadAd();
}

void BannerAdViewer::_CreateBannerView() {
  engine::World& world = GetWorld();
  world.GetLog().Info("Creating banner view");
  if (bannerView_) {
    bannerView_->Destroy();
    bannerView_.reset();
  }
  const engine::DeviceProfile& device = world.Device();
  // Pixels become density-independent pixels at 160 per inch: 1080 pixels at 420 dpi give 411.
  // With no known dpi the pixel width is used as it is, which avoids a division by zero.
  const int widthDp = device.dpi > 0 ? static_cast<int>(device.screenWidth * 160 / device.dpi) : device.screenWidth;
  const BannerSize size = adData.BannerAdSize(world.GetLog(), widthDp);
  // The position is passed on as its number, so the values of AdPosition must stay in step with
  // what the ad network expects.
  bannerView_ = world.System<engine::AdNetwork>().CreateBannerView(UnitId(), size.width, size.height,
                                                                   static_cast<int>(adData.adPosition));
}

void BannerAdViewer::DestroyAd() {
  if (!bannerView_) return;
  GetWorld().GetLog().Info("Destroying banner ad.");
  bannerView_->Destroy();
  bannerView_.reset();
}

void BannerAdViewer::_LoadAd() {
  // No request goes out while off line. The retry runs the whole reload, so the view just made is
  // destroyed and replaced then.
  if (!AdsHandler::IsNetworkReachable()) {
    engine::Ref<BannerAdViewer> self(this);
    Invoke([self] { if (self) self->DestroyAndReload(); }, OFFLINE_RETRY_SECONDS);
    return;
  }
  if (!bannerView_) _CreateBannerView();
  AdsHandler* ads = AdsHandler::Instance();
  const engine::AdRequestTags tags = ads ? ads->RequestTags() : engine::AdRequestTags{true, true};
  // Listeners are attached before the request so that an early answer is not missed. They are
  // added to the current view, so a load should start from a fresh one, or the handlers would run
  // twice for each event.
  ListenToAdEvents();
  GetWorld().GetLog().Info("Loading banner ad.");
  bannerView_->LoadAd(tags);
  // A new view stays hidden until the game asks for the banner again.
  bannerView_->Hide();
  isShowing_ = false;
  adLoadRoutine_ = {};
}

void BannerAdViewer::ListenToAdEvents() {
  engine::Ref<BannerAdViewer> self(this);
  engine::Log* log = &GetWorld().GetLog();
  engine::BannerView& view = *bannerView_;
  // The listeners hold a Ref and test it, because an event may arrive after the viewer is gone;
  // the view is tested too, as DestroyAd may have dropped it.
  view.OnBannerAdLoaded.Add([self, log] {
    if (!self || !self->bannerView_) return;
    self->adLoadState = AdLoadState::Loaded;
    self->adFailedRetryCounter = 0;
    self->GetBannerAdHeightInWorldUnits();
    log->Infof("Banner view loaded an ad with response : {}", self->bannerView_->ResponseInfo());
  });
  view.OnBannerAdLoadFailed.Add([self, log](std::string error) {
    if (!self) return;
    self->adLoadState = AdLoadState::Failed;
    // The count does not affect the wait here: the reload comes after the same fixed delay however
    // many loads have failed.
    ++self->adFailedRetryCounter;
    log->Errorf("Banner view failed to load an ad with error : {}", error);
    engine::Ref<BannerAdViewer> again = self;
    self->Invoke([again] { if (again) again->DestroyAndReload(); }, _retryDelayAfterError);
  });
  view.OnAdPaid.Add([log](double value, std::string currency) { log->Infof("Banner view paid {} {}.", value, currency); });
  view.OnAdImpressionRecorded.Add([log] { log->Info("Banner view recorded an impression."); });
  view.OnAdClicked.Add([log] { log->Info("Banner view was clicked."); });
  view.OnAdFullScreenContentOpened.Add([log] { log->Info("Banner view full screen content opened."); });
  view.OnAdFullScreenContentClosed.Add([log] { log->Info("Banner view full screen content closed."); });
}

// Without a view the request is dropped and isShowing_ stays unchanged; nothing here repeats it
// once a view exists.
void BannerAdViewer::SetAdVisibility(bool visible) {
  if (!bannerView_) return;
  if (visible)
    bannerView_->Show();
  else
    bannerView_->Hide();
  isShowing_ = visible;
}

std::pair<float, float> BannerAdViewer::GetBannerAdSize() const {
  if (!bannerView_) return {0, 0};
  return {bannerView_->GetWidthInPixels(), bannerView_->GetHeightInPixels()};
}

void BannerAdViewer::GetBannerAdHeightInWorldUnits() {
  if (!bannerView_) return;
  engine::World& world = GetWorld();
  heightInPixels_ = bannerView_->GetHeightInPixels();
  engine::Camera* camera = engine::Camera::Main(world);
  const float screenHeight = static_cast<float>(world.Device().screenHeight);
  // The orthographic size is half the visible height, hence the factor 2: with size 5, a 150-pixel
  // banner on a 1920-pixel screen is 2 * 5 * 150 / 1920 = 0.78 units high. Without a main camera
  // or a screen height the result is 0.
  heightInUnits_ = camera && screenHeight > 0 ? 2 * camera->OrthographicSize() * heightInPixels_ / screenHeight : 0;
}

float BannerAdViewer::GetDelayForReloadingAfterFail() {
  return DelayForReloadingAfterFail(GetWorld().GetLog(), "Banner Ad", adFailedRetryDelay, adFailedRetryCounter,
                                    maxAdFailedRetryCount);
}

ENGINE_REGISTER_TYPE(BannerAdViewer, "BannerAdViewer");
