/*
 * Supplies the rewarded-ad steps for the shared full-screen viewer: the load request, the show
 * call and the payout. An earned reward comes back through the callback given in ShowLoaded, which
 * logs it and passes it to OnRewardEarnedCallback. Reward handlers must be subscribed before that
 * moment, since the payout empties the event.
 */
#include "game/services/ads/RewardedAdViewer.h"

#include <fmt/format.h>

#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/services/AdNetwork.h"

RewardedAdViewer* RewardedAdViewer::Instance() { return engine::ServiceSlot<RewardedAdViewer>::Get(); }

void RewardedAdViewer::OnCreate() {
  engine::ServiceSlot<RewardedAdViewer>::Set(this);
  // Only a root object is marked to survive scene loads; a child shares the lifetime of its
  // parent.
  if (!transform().Parent()) GetWorld().DontDestroyOnLoad(&Owner());
}

void RewardedAdViewer::OnDestroy() { engine::ServiceSlot<RewardedAdViewer>::Clear(); }

std::string RewardedAdViewer::LoadSubject() const {
  return fmt::format("Rewarded ad({})", ::PlacementName(adData.placementName));
}

void RewardedAdViewer::Request(const std::string& unitId, const engine::AdRequestTags& tags,
                               std::function<void(std::shared_ptr<engine::FullScreenAd>, std::string)> done) {
  GetWorld().System<engine::AdNetwork>().LoadRewarded(unitId, tags, std::move(done));
}

bool RewardedAdViewer::ShowRewardedAd() {
  GetWorld().GetLog().Info("Inside ShowRewardedAd");
  return Show();
}

void RewardedAdViewer::ShowLoaded(engine::FullScreenAd& ad) {
  // The reward can arrive after this viewer is gone, so the callback holds a checked reference
  // instead of a bare this and then pays nothing.
  engine::Ref<RewardedAdViewer> self(this);
  ad.Show([self](std::string type, double amount) {
    if (!self) return;
    self->GetWorld().GetLog().Infof("User has earned the reward. Reward type : {} Reward amount : {}", type,
                                    engine::FormatNumber(amount));
    self->OnRewardEarnedCallback();
  });
}

void RewardedAdViewer::OnRewardEarnedCallback() {
  adLoadState = AdLoadState::Rewarded;
  // A handler serves one reward: the caller subscribes anew for each show.
  engine::Event<> handlers = OnRewardEarned;
  // Emptying the event before the copy is invoked keeps handlers that subscribe during the payout;
  // they wait for the next reward.
  OnRewardEarned.RemoveAll();
  handlers.Invoke();
}

ENGINE_REGISTER_TYPE(RewardedAdViewer, "RewardedAdViewer");
