/*
 * Plays a simulated ad network under the coins screen and checks that a watched ad credits the
 * store exactly once, while a failed, abandoned or refused ad credits nothing. The fixture brings
 * the ad layer up first and then opens the screen, so PurchaseByAd finds a loaded ad. The
 * placement's RewardedAdViewer and its OnRewardEarned event are shared by whoever shows an ad
 * there. AnotherCallersReward therefore plays a further ad through that viewer: a handler the
 * screen left behind would show up as extra coins in the store.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <nlohmann/json.hpp>

#include "ProgressFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/OutsideServices.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/progression/CoinsPurchaseScreen.h"
#include "game/progression/ScreenManager.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/ads/AdsPreferencesSO.h"
#include "game/services/ads/RewardedAdViewer.h"

namespace {

// A progress store, the ad layer started with a rewarded ad for the coins placement, and a coins
// screen paying 40 coins an ad.
class CoinsPurchaseScreenTest : public progress_test::StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    prefs = std::make_unique<AdsPreferencesSO>();
    AdInfo coinsAd;
    coinsAd.androidAId = "unit";
    coinsAd.placementName = AdPlacements::Coins;
    prefs->rewardedAdData = {coinsAd};
    // An ad lasts one second here, which is why the tests step 1.5 seconds to see it through to
    // its reward.
    world().System<engine::OutsideServices>().Configure(
        {{"network", {{"online", true}}},
         {"consent", {{"status", "notRequired"}}},
         {"adNetwork", {{"rewarded", {{"showSeconds", 1}, {"loadSeconds", 0}}}}}});
    ads = world().CreateObject("Ads")->AddComponent<AdsHandler>();
    // The handler gets a raw pointer and the fixture keeps the ownership. It is set before the
    // world first steps, so the start-up below already knows the coins placement.
    ads->adData = prefs.get();
    world().StepSeconds(16);  // the start-up road: probe, consent, ads, the first load
    ASSERT_TRUE(ads->IsRewardedAdReady(AdPlacements::Coins));
    engine::SceneObject* root = world().CreateObject("CoinsScreen");
    screen = root->AddComponent<CoinsPurchaseScreen>();
    // The amount is set ahead of Init and SetScreen because the first test finds "40" on the label
    // before it has called UIUpdate.
    screen->coins = 40;
    screen->coinsText = world().CreateObject("Coins", root)->AddComponent<engine::Text>();
    screen->AdBtn = world().CreateObject("Ad", root)->AddComponent<engine::Button>();
    screen->Init();
    auto* registry = world().CreateObject("Screens")->AddComponent<ScreenManager>();
    registry->Init(world().CreateObject("Canvas")->AddComponent<engine::Canvas>());
    ScreenManager::SetScreen(screen);
  }
  void TearDown() override {
    prefs.reset();
    StoreTest::TearDown();
  }
  RewardedAdViewer& Viewer() { return *ads->RewardedViewer(AdPlacements::Coins); }
  // Another caller's rewarded ad, watched to its end; how often its own handler paid.
  int AnotherCallersReward() {
    // The placement may still be loading after an earlier ad. The wait is bounded, so an ad that
    // never loads ends in the -1 below rather than in a hang.
    for (int i = 0; i < 3600 && !ads->IsRewardedAdReady(AdPlacements::Coins); ++i) world().Step();
    int paid = 0;
    RewardedAdViewer* viewer = nullptr;
    if (!ads->ShowRewardedAd(AdPlacements::Coins, viewer)) return -1;
    // The handler writes to a local, so the ad has to end before this method returns; the 1.5
    // seconds cover its one second.
    viewer->OnRewardEarned.Add([&paid] { ++paid; });
    world().StepSeconds(1.5);
    return paid;
  }
  std::unique_ptr<AdsPreferencesSO> prefs;
  AdsHandler* ads = nullptr;
  CoinsPurchaseScreen* screen = nullptr;
};

TEST_F(CoinsPurchaseScreenTest, AWatchedAdPaysTheCoinsOnceAndClosesTheScreen) {
  EXPECT_EQ(screen->coinsText->text, "40");
  screen->UIUpdate();
  EXPECT_TRUE(screen->AdBtn->interactable);
  const int before = Coins();
  // The raw screen pointer dangles once the reward has closed the screen. The Ref turns false
  // instead, and nothing below touches screen again.
  engine::Ref<CoinsPurchaseScreen> open(screen);
  screen->PurchaseByAd();
  // No step lies between the press and this check, so the sound must be muted within PurchaseByAd
  // itself.
  EXPECT_FLOAT_EQ(world().System<engine::AudioSystem>().ListenerVolume(), 0) << "the game is silent under the ad";
  world().StepSeconds(1.5);
  EXPECT_EQ(Coins(), before + 40);
  EXPECT_TRUE(LogHas("Callback"));
  EXPECT_FLOAT_EQ(world().System<engine::AudioSystem>().ListenerVolume(), 1);
  EXPECT_FALSE(open) << "the reward closes the screen";
  EXPECT_EQ(AnotherCallersReward(), 1);
  EXPECT_EQ(Coins(), before + 40) << "a later reward of another caller pays no coins here";
}

// Every road that ends without a reward leaves no handler of the screen behind, so the next
// reward of another caller pays only that caller.
TEST_F(CoinsPurchaseScreenTest, AnAdThatPaysNothingLeavesNoHandlerForTheNextReward) {
  struct Case {
    const char* name;
    std::function<void()> road;
  };
  // The order matters: the second road destroys the screen, and the first still needs it.
  const Case cases[] = {
      {"the ad fails to open",
       [this] {
         world().System<engine::OutsideServices>().Configure({{"adNetwork", {{"rewarded", {{"showFails", true}}}}}});
         screen->PurchaseByAd();
         world().StepSeconds(1);
         // The failure is switched off again, or the other caller's ad would fail as well and
         // AnotherCallersReward would return -1.
         world().System<engine::OutsideServices>().Configure({{"adNetwork", {{"rewarded", {{"showFails", false}}}}}});
       }},
      {"the screen is closed while the ad plays",
       [this] {
         screen->PurchaseByAd();
         world().Step();
         screen->Dismiss();
         // The object goes while the ad still has most of its second left, so the rest of the ad,
         // its end included, plays without a screen.
         world().DestroyNow(&screen->Owner());
         world().StepSeconds(1.5);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int before = Coins();
    c.road();
    EXPECT_TRUE(Viewer().OnRewardEarned.Empty());
    EXPECT_FLOAT_EQ(world().System<engine::AudioSystem>().ListenerVolume(), 1) << "the sound comes back";
    world().StepSeconds(1);
    EXPECT_EQ(AnotherCallersReward(), 1);
    EXPECT_EQ(Coins(), before);
  }
}

TEST_F(CoinsPurchaseScreenTest, WithoutAReadyAdTheButtonsAreOffAndAPressPaysNothing) {
  world().System<engine::OutsideServices>().Configure({{"adNetwork", {{"rewarded", {{"showSeconds", 0}}}}}});
  RewardedAdViewer* viewer = nullptr;
  ASSERT_TRUE(ads->ShowRewardedAd(AdPlacements::Coins, viewer));  // someone else's ad holds the only one
  world().Step();
  screen->UIUpdate();
  EXPECT_FALSE(screen->AdBtn->interactable);
  const int before = Coins();
  screen->PurchaseByAd();
  world().StepSeconds(0.5);
  // A press that found no ad must not leave the screen waiting for one, nor the game muted.
  EXPECT_FALSE(screen->AdRunning());
  EXPECT_FLOAT_EQ(world().System<engine::AudioSystem>().ListenerVolume(), 1);
  // The other caller's ad ends only after the press, so a handler wrongly added to the shared
  // viewer would get its chance to pay here.
  world().System<engine::AdNetwork>().CloseShownAd();
  world().StepSeconds(0.5);
  EXPECT_EQ(Coins(), before);
}

}  // namespace
