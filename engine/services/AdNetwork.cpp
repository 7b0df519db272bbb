/*
 * Simulates an ad network from settings instead of showing real ads. Calls are recorded with the
 * world's OutsideServices, which also supplies the outcomes and delays from the section named by
 * kSection and runs the callbacks through Reply. Initialize has to complete before loads can fill;
 * a filled full-screen load then delivers an ad object whose Show raises the opening events and
 * later closes it. Banners are created first and load themselves, sharing the same fill decision.
 */
#include "engine/services/AdNetwork.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/services/NetworkReachability.h"
#include "engine/services/OutsideServices.h"

namespace engine {

namespace {

constexpr const char* kSection = "adNetwork";

const char* Bool(bool b) { return b ? "true" : "false"; }

std::map<std::string, std::string> TagArgs(const AdRequestTags& tags) {
  return {{"childDirected", Bool(tags.childDirected)}, {"underAgeOfConsent", Bool(tags.underAgeOfConsent)}};
}

OutsideServices& Services(World& world) { return world.System<OutsideServices>(); }

}  // namespace

// ---- FullScreenAd ---------------------------------------------------------------------------------

FullScreenAd::FullScreenAd(AdNetwork& network, AdFormat format, std::string unit)
    : network_(network), format_(format), unit_(std::move(unit)) {}

std::string FullScreenAd::ResponseInfo() const {
  // Doubled braces are fmt's escape for single ones, so unit "abc" yields {"unit": "abc",
  // "adapter": "Network"}.
  return fmt::format("{{\"unit\": \"{}\", \"adapter\": \"Network\"}}", unit_);
}

void FullScreenAd::Show(std::function<void(std::string, double)> onReward) {
  World& world = network_.GetWorld();
  OutsideServices& services = Services(world);
  const std::string format = AdNetwork::FormatName(format_);
  // Recorded before the check, so a show that is refused still appears in the record; it raises no
  // event and drops onReward.
  services.Record(kSection, "show", {{"format", format}, {"unit", unit_}});
  if (!CanShowAd()) return;
  shown_ = true;
  // Queued replies hold a weak pointer so they don't keep the ad alive: if the caller lets go of
  // it first, its remaining events are not raised. The ad must be owned by a shared_ptr for this
  // to work.
  std::weak_ptr<FullScreenAd> self = weak_from_this();
  if (services.Flag(kSection, format + ".showFails", false)) {
    services.Reply(0, [self] {
      if (auto ad = self.lock()) ad->OnAdFullScreenContentFailed.Invoke("the ad could not open");
    });
    return;
  }
  onReward_ = std::move(onReward);
  onScreen_ = true;
  network_.onScreen_ = self;
  // Counts shows that reach the screen; the showFails branch has returned by now.
  ++network_.shows_[static_cast<int>(format_)];
  services.Reply(0, [self] {
    if (auto ad = self.lock()) {
      ad->OnAdFullScreenContentOpened.Invoke();
      ad->OnAdImpressionRecorded.Invoke();
      ad->OnAdPaid.Invoke(0.01, "USD");
    }
  });
  // A rewarded ad stays for 5 seconds and others for 3 unless set. Zero or less queues no closing,
  // which leaves the ad open until Close or CloseShownAd is called.
  const double seconds = services.Number(kSection, format + ".showSeconds", format_ == AdFormat::Rewarded ? 5 : 3);
  if (seconds > 0)
    services.Reply(seconds, [self] {
      if (auto ad = self.lock()) ad->Close();
    });
}

void FullScreenAd::Close() {
  // The timer may fire after CloseShownAd has closed the ad. This check makes the second call do
  // nothing, so the reward and the closed event come once per show.
  if (!onScreen_) return;
  onScreen_ = false;
  if (format_ == AdFormat::Rewarded && onReward_) {
    // Moved to a local first, so the callback being run no longer lives in the member. The reward
    // arrives before the closed event, and a closed handler can rely on it.
    auto reward = std::move(onReward_);
    reward(Services(network_.GetWorld()).Text(kSection, "rewarded.rewardType", "coins"),
           Services(network_.GetWorld()).Number(kSection, "rewarded.rewardAmount", 1));
  }
  OnAdFullScreenContentClosed.Invoke();
}

void FullScreenAd::Destroy() {
  destroyed_ = true;
  Services(network_.GetWorld()).Record(kSection, "destroy", {{"format", AdNetwork::FormatName(format_)}});
}

// ---- BannerView -----------------------------------------------------------------------------------

BannerView::BannerView(AdNetwork& network, std::string unit, int widthDp, int heightDp, int position)
    : network_(network), unit_(std::move(unit)), widthDp_(widthDp), heightDp_(heightDp), position_(position) {}

void BannerView::LoadAd(const AdRequestTags& request) {
  auto args = TagArgs(request);
  args["unit"] = unit_;
  Services(network_.GetWorld()).Record(kSection, "loadBanner", std::move(args));
  std::string error;
  // Decided when the request is made, not when the reply comes: losing the connection during the
  // delay doesn't change the outcome.
  const bool fills = network_.NextLoadFills(AdFormat::Banner, error);
  std::weak_ptr<BannerView> self = weak_from_this();
  Services(network_.GetWorld()).Reply(Services(network_.GetWorld()).Number(kSection, "banner.loadSeconds", 0.5),
                                      [self, fills, error] {
                                        auto view = self.lock();
                                        // A view released or destroyed while waiting gets no event
                                        // and keeps its loaded state.
                                        if (!view || view->destroyed_) return;
                                        view->loaded_ = fills;
                                        if (fills)
                                          view->OnBannerAdLoaded.Invoke();
                                        else
                                          view->OnBannerAdLoadFailed.Invoke(error);
                                      });
}

void BannerView::Show() {
  Services(network_.GetWorld()).Record(kSection, "showBanner", {{"unit", unit_}});
  visible_ = true;
}

void BannerView::Hide() {
  Services(network_.GetWorld()).Record(kSection, "hideBanner", {{"unit", unit_}});
  visible_ = false;
}

void BannerView::Destroy() {
  Services(network_.GetWorld()).Record(kSection, "destroyBanner", {{"unit", unit_}});
  destroyed_ = true;
  visible_ = false;
}

float BannerView::GetWidthInPixels() const {
  // Density-independent units equal pixels at 160 dpi, so 320 units at 480 dpi are 960 pixels.
  return static_cast<float>(widthDp_) * network_.GetWorld().Device().dpi / 160.0f;
}

float BannerView::GetHeightInPixels() const {
  const float natural = static_cast<float>(heightDp_) * network_.GetWorld().Device().dpi / 160.0f;
  // The height computed from the density is the default; the setting can replace it to give a
  // banner another height.
  return static_cast<float>(Services(network_.GetWorld()).Number(kSection, "banner.heightPixels", natural));
}

std::string BannerView::ResponseInfo() const {
  return fmt::format("{{\"unit\": \"{}\", \"adapter\": \"Network\"}}", unit_);
}

// ---- AdNetwork ------------------------------------------------------------------------------------

const char* AdNetwork::FormatName(AdFormat format) {
  // The names also form the setting keys, as in "rewarded.fill", so changing one changes which
  // settings apply.
  switch (format) {
    case AdFormat::Banner: return "banner";
    case AdFormat::Interstitial: return "interstitial";
    case AdFormat::Rewarded: return "rewarded";
  }
  return "banner";
}

void AdNetwork::SetEventsOnMainThread(bool enabled) {
  Services(world_).Record(kSection, "setEventsOnMainThread", {{"enabled", Bool(enabled)}});
}

void AdNetwork::SetRequestConfiguration(const AdRequestTags& tags) {
  // Initialize puts these tags in its record, so they have to be set before it to appear there.
  configuration_ = tags;
  Services(world_).Record(kSection, "setRequestConfiguration", TagArgs(tags));
}

void AdNetwork::Initialize(std::function<void(std::vector<AdapterStatus>)> done) {
  OutsideServices& services = Services(world_);
  services.Record(kSection, "initialize", TagArgs(configuration_));
  std::vector<AdapterStatus> adapters;
  const nlohmann::json& section = services.Section(kSection);
  auto listed = section.find("adapters");
  if (listed != section.end() && listed->is_object()) {
    // Maps adapter names to readiness; a value that isn't a boolean counts as not ready. Without
    // such an object, a single ready adapter is reported.
    for (const auto& [name, ready] : listed->items()) adapters.push_back({name, ready.is_boolean() && ready.get<bool>()});
  } else {
    adapters.push_back({"Network", true});
  }
  // Loads requested before this reply runs fail as not started. The flag is set before done is
  // called, so done may load at once. The reply captures this, so the network must still exist
  // when it runs.
  services.Reply(services.Number(kSection, "startSeconds", 0.1), [this, adapters, done = std::move(done)] {
    initialized_ = true;
    if (done) done(adapters);
  });
}

bool AdNetwork::NextLoadFills(AdFormat format, std::string& error) {
  OutsideServices& services = Services(world_);
  const std::string name = FormatName(format);
  if (!initialized_) {
    error = "the ad network has not been started";
    return false;
  }
  if (!world_.System<NetworkReachability>().Online()) {
    error = "no network connection";
    return false;
  }
  // Counted per format, and only for attempts made when started and online. With failures set to
  // 2, attempts 0 and 1 report no fill and the third goes on to the fill setting.
  const int attempt = loads_[static_cast<int>(format)]++;
  if (attempt < static_cast<int>(services.Number(kSection, name + ".failures", 0))) {
    error = "no fill";
    return false;
  }
  if (!services.Flag(kSection, name + ".fill", true)) {
    error = "no fill";
    return false;
  }
  return true;
}

void AdNetwork::Load(AdFormat format, const std::string& unit, const AdRequestTags& request, FullScreenLoaded done) {
  OutsideServices& services = Services(world_);
  const std::string name = FormatName(format);
  auto args = TagArgs(request);
  args["unit"] = unit;
  services.Record(kSection, format == AdFormat::Interstitial ? "loadInterstitial" : "loadRewarded", std::move(args));
  std::string error;
  // Settled now, as for banners, while the ad object is made when the reply runs. The callback
  // gets either an ad with an empty error or nullptr with the reason; without a callback no ad is
  // made.
  const bool fills = NextLoadFills(format, error);
  services.Reply(services.Number(kSection, name + ".loadSeconds", 0.5),
                 [this, format, unit, fills, error, done = std::move(done)] {
                   if (!done) return;
                   if (fills)
                     done(std::make_shared<FullScreenAd>(*this, format, unit), {});
                   else
                     done(nullptr, error);
                 });
}

void AdNetwork::LoadInterstitial(const std::string& unit, const AdRequestTags& request, FullScreenLoaded done) {
  Load(AdFormat::Interstitial, unit, request, std::move(done));
}

void AdNetwork::LoadRewarded(const std::string& unit, const AdRequestTags& request, FullScreenLoaded done) {
  Load(AdFormat::Rewarded, unit, request, std::move(done));
}

std::shared_ptr<BannerView> AdNetwork::CreateBannerView(const std::string& unit, int widthDp, int heightDp,
                                                        int position) {
  Services(world_).Record(kSection, "createBanner",
                          {{"unit", unit}, {"width", std::to_string(widthDp)}, {"height", std::to_string(heightDp)}});
  return std::make_shared<BannerView>(*this, unit, widthDp, heightDp, position);
}

bool AdNetwork::CloseShownAd() {
  std::shared_ptr<FullScreenAd> ad = onScreen_.lock();
  // An ad that closed by its timer may still be referenced here, since Close doesn't clear the
  // network's pointer; the ad's own flag tells whether it is showing.
  if (!ad || !ad->onScreen_) return false;
  ad->Close();
  return true;
}

}  // namespace engine
