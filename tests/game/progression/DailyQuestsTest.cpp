/*
 * Tests the HUD with its daily quest panel, and the reward rows, on top of the store that
 * StoreTest prepares. Progress enters through keeper: the coin label follows it unaided, while the
 * tests call UpdateDailyQuests to bring the quest rows up to date. A claim goes the other way,
 * marking the quests completed, paying coins into the store and sending coin copies flying across
 * the HUD. The tests call Init themselves, after any extra parts or store changes they need.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/storage/RewardSystem.h"
#include "game/progression/DailyQuests.h"
#include "game/progression/HUD.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

using progress_test::StoreTest;

// A HUD on a canvas with its four parts, a quest panel whose rows are made from a template (label,
// slider, tick) and a coin template.
class HudTest : public StoreTest {
 protected:
  void SetUp() override {
    StoreTest::SetUp();
    engine::SceneObject* canvas = world().CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    root = world().CreateObject("HUD", canvas);
    root->AddComponent<engine::RectTransform>()->Stretch();
    // These become the first four children of root, in this order. coinsButton() takes the child
    // at index 2, so a child inserted before them would make it return the wrong part.
    for (const char* part : {"GameScenePanel", "MiniGamePanel", "CoinsButton", "CreatorCoinsButton"})
      world().CreateObject(part, root)->AddComponent<engine::RectTransform>();
    coinsButton()->anchoredPosition = {300, 200};

    engine::SceneObject* row = world().CreateObject("QuestRow", root);
    row->AddComponent<engine::RectTransform>();
    world().CreateObject("Label", row)->AddComponent<engine::Text>();
    world().CreateObject("Bar", row)->AddComponent<engine::Slider>();
    // The tick sits one level deeper than the label and the bar, inside its own Mark object.
    world().CreateObject("Tick", world().CreateObject("Mark", row));
    row->SetActive(false);
    engine::SceneObject* coin = world().CreateObject("Coin", root);
    coin->AddComponent<engine::RectTransform>();
    // Both templates stay inactive. LiveCoins depends on this: the template bears the name Coin
    // too and would otherwise be counted.
    coin->SetActive(false);

    engine::SceneObject* panel = world().CreateObject("Quests", root);
    panel->AddComponent<engine::RectTransform>();
    quests = panel->AddComponent<DailyQuests>();
    quests->questItemTemplate = row;
    quests->btnClaim = world().CreateObject("Claim", panel)->AddComponent<engine::Button>();
    // The panel starts closed, so the first toggle of "Quests" opens it.
    panel->SetActive(false);

    hud = root->AddComponent<HUD>();
    hud->dailyQeustPanel = quests;
    hud->coinTemplate = coin;
    hud->coinsText = world().CreateObject("Count", root)->AddComponent<engine::Text>();
  }
  engine::RectTransform* coinsButton() { return root->Child(2)->GetComponent<engine::RectTransform>(); }
  // Counts flying coins as active direct children of root named Coin, so the copies must keep the
  // template's name and parent.
  int LiveCoins() {
    int n = 0;
    for (int i = 0; i < root->ChildCount(); ++i)
      if (root->Child(i)->Name() == "Coin" && root->Child(i)->ActiveSelf()) ++n;
    return n;
  }
  // Reaches the goal of one of the first three quests in a single call. Quest 1 raises the balance
  // by 100 on the way, so a test that compares coins has to read its starting balance after it.
  void Complete(int quest) {
    if (quest == 1) keeper->UpdateCoins(100);
    if (quest == 2) keeper->InsertActionPerformed({{"feed", 2}});
    if (quest == 3) keeper->UpdateExperience(70);
  }

  engine::SceneObject* root = nullptr;
  HUD* hud = nullptr;
  DailyQuests* quests = nullptr;
};

TEST_F(HudTest, ShowsTheStoredCoinsAndFollowsEveryChange) {
  hud->Init();
  EXPECT_EQ(hud->coinsText->text, "5");
  keeper->UpdateCoins(20);
  EXPECT_EQ(hud->coinsText->text, "25");
  // 25 - 100 would fall below zero. The whole change is refused rather than cut down to an empty
  // balance.
  keeper->UpdateCoins(-100);  // refused: the count stays
  EXPECT_EQ(hud->coinsText->text, "25");
}

TEST_F(HudTest, TheClaimWaitsForEveryQuestShownThenPaysOnceAndOffersTheNext) {
  hud->Init();
  ASSERT_EQ(quests->questItemsUI.size(), 3u);
  EXPECT_EQ(quests->questItemsUI[0].DisplayText->text, "Earn 100 coins");
  EXPECT_FALSE(quests->btnClaim->interactable);
  Complete(1);
  Complete(2);
  // The rows are refreshed explicitly before they are checked. The first bar then stands at 100,
  // the full goal of "Earn 100 coins".
  quests->UpdateDailyQuests();
  EXPECT_FLOAT_EQ(quests->questItemsUI[0].Slider->Value(), 100);
  EXPECT_TRUE(quests->questItemsUI[0].Tick->ActiveSelf());
  EXPECT_FALSE(quests->questItemsUI[2].Tick->ActiveSelf());
  EXPECT_FALSE(quests->btnClaim->interactable);  // two of three
  Complete(3);
  quests->UpdateDailyQuests();
  ASSERT_TRUE(quests->btnClaim->interactable);

  // Read after the quests are complete, because the first of them earned 100 coins itself.
  const int before = Coins();
  hud->ToggleTabPanels("Quests");
  ASSERT_TRUE(quests->btnClaim->Click());
  EXPECT_EQ(Coins(), before + DailyQuests::questRewardCoins);
  // The payment is also recorded as an action, with the amount of 80 as its repetition, and it
  // must be the newest entry.
  const auto actions = keeper->ActionsPerformedList();
  EXPECT_EQ(actions.back().action_name, "earn_coins");
  EXPECT_EQ(actions.back().repetition, 80);
  const auto all = keeper->QuestData().AllQuests;
  EXPECT_TRUE(all[0].isCompleted && all[1].isCompleted && all[2].isCompleted);
  // The next open quests take the first rows; the row without a quest is hidden.
  EXPECT_EQ(quests->questItemsUI[0].DisplayText->text, "Play a game");
  // Three quests are done and two are left, so rows 0 and 1 are reused and row 2 is switched off
  // but stays in the list. These two are still open, which turns the claim off again.
  EXPECT_EQ(quests->questItemsUI[1].DisplayText->text, "Never");
  EXPECT_FALSE(quests->questItemsUI[2].ItemTransform->Owner().ActiveSelf());
  EXPECT_FALSE(quests->btnClaim->interactable);

  Step(1);
  EXPECT_EQ(LiveCoins(), 3);  // one coin from each claimed row, the next ones 0.2 s apart
  world().StepSeconds(3);
  EXPECT_EQ(LiveCoins(), 0);  // every coin reached the counter and went
}

TEST_F(HudTest, WithoutOpenQuestsThereAreNoRowsAndNoClaim) {
  for (auto quest : keeper->QuestData().AllQuests) {
    // The loop variable is a copy, so the change reaches the store only through SaveQuest.
    quest.isCompleted = true;
    keeper->SaveQuest(quest);
  }
  hud->Init();
  EXPECT_TRUE(quests->questItemsUI.empty());
  // With no rows, "every quest shown is done" would hold trivially; the claim must stay off all
  // the same.
  EXPECT_FALSE(quests->btnClaim->interactable);
}

TEST_F(HudTest, TheQuestTabTogglesAndTheHomeButtonFirstClosesIt) {
  hud->Init();
  hud->ToggleTabPanels("Quests");
  EXPECT_TRUE(quests->Owner().ActiveSelf());
  EXPECT_FALSE(hud->tabsClosed);
  hud->OnHomeButton();  // closes the tabs rather than going back
  // The record flips at once, while the panel has a second to fade to alpha 0 and become inactive.
  EXPECT_TRUE(hud->tabsClosed);
  world().StepSeconds(1);
  EXPECT_FALSE(quests->Owner().ActiveSelf());
  EXPECT_FLOAT_EQ(quests->panelCanvasGroup->alpha, 0);

  root->SetActive(false);
  hud->ToggleTabPanels("Quests");  // the HUD is hidden: nothing changes
  EXPECT_TRUE(hud->tabsClosed);
}

// The claim pays nothing before every open quest is done, whoever asks; the HUD takes no message
// that claims.
TEST_F(HudTest, AClaimBeforeTheQuestsAreDonePaysNothing) {
  hud->Init();
  Complete(1);
  const int before = Coins();
  // Called directly, past the button that would be disabled, so Claim has to check the quests
  // itself.
  quests->Claim();
  EXPECT_EQ(Coins(), before);
  EXPECT_TRUE(LogHas("Quests claimed before they are all done; nothing is paid"));
  EXPECT_FALSE(keeper->QuestData().AllQuests[1].isCompleted);
  EXPECT_FALSE(hud->OnMessage("ClaimQuests", {}));
  EXPECT_EQ(Coins(), before);
  Complete(2);
  Complete(3);
  // The test has not refreshed the rows since the quests were completed, so the answer has to come
  // from the store. Quests 2 and 3 pay no coins, which keeps the starting balance valid for the
  // last check.
  EXPECT_TRUE(DailyQuests::CanClaim());
  quests->Claim();
  EXPECT_EQ(Coins(), before + DailyQuests::questRewardCoins);
}

// The shop tab closes the quest panel and leaves the tabs' record alone.
TEST_F(HudTest, TheShopTabClosesTheQuestPanel) {
  hud->Init();
  hud->ToggleTabPanels("Quests");
  ASSERT_TRUE(quests->Owner().ActiveSelf());
  hud->ToggleTabPanels("Shop");
  world().StepSeconds(1);
  EXPECT_FALSE(quests->Owner().ActiveSelf());
  // The shop tab closes the panel but leaves this false, so tabsClosed does not tell whether the
  // panel is visible.
  EXPECT_FALSE(hud->tabsClosed);
  hud->ToggleTabPanels("Shop");  // closed already: nothing changes
  EXPECT_FALSE(quests->Owner().ActiveSelf());
}

TEST_F(HudTest, CoinsFlyToTheTargetOfTheSceneKindOrToTheCoinsButtonBeforeAnyScene) {
  auto* gameTarget = world().CreateObject("GameTarget", root)->AddComponent<engine::RectTransform>();
  gameTarget->anchoredPosition = {-400, 100};
  // The entry for a state is one place before its number: state 2 takes index 1, the only target
  // set here. State 0 has no entry and falls back to the coins button.
  hud->coinGainAnimationTargets = {nullptr, gameTarget, nullptr};
  hud->Init();
  const engine::Vec2 button = coinsButton()->CanvasRect().Center();

  hud->PlayCoinGain({100, 100});  // state 0: no scene loaded yet
  Step(1);
  EXPECT_FLOAT_EQ(hud->targetPos.x, button.x);
  EXPECT_FLOAT_EQ(hud->targetPos.y, button.y);

  hud->currentState = 2;
  hud->PlayCoinGain({100, 100});
  Step(1);
  EXPECT_FLOAT_EQ(hud->targetPos.x, gameTarget->CanvasRect().Center().x);
  // Coins are still in the air after about a second; the four seconds that follow let the last of
  // them land.
  world().StepSeconds(1.1);
  EXPECT_GT(LiveCoins(), 0);
  world().StepSeconds(4);
  EXPECT_EQ(LiveCoins(), 0);
}

TEST_F(HudTest, ReachingALevelRaisesTheLevelUpPanelAndMovesTheStar) {
  auto* star = world().CreateObject("Star", root)->AddComponent<engine::RectTransform>();
  hud->goldenStar = &star->Owner();
  // The star moves within this range. Level 1 takes 70 experience, so 35 is half of it, and half
  // of 200 puts the star at y = -100.
  hud->lowerLimit = 0;
  hud->upperLimit = 200;
  hud->levelText = world().CreateObject("Level", root)->AddComponent<engine::Text>();
  hud->Init();
  Step(2);  // the HUD follows the store from its second frame
  int levelUps = 0;
  keeper->LevelUpCallback.Add([&] { ++levelUps; });
  keeper->UpdateExperience(35);
  EXPECT_FLOAT_EQ(star->anchoredPosition.y, -100);  // half of level 1
  EXPECT_EQ(hud->levelText->text, "1");
  keeper->UpdateExperience(35);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(hud->levelText->text, "2");
}

class RewardSystemTest : public StoreTest {
 protected:
  // This member is constructed before SetUp runs, so its constructor must not need anything that
  // SetUp prepares.
  Core::Systems::RewardSystem rewards;
};

TEST_F(RewardSystemTest, ARowGoesFromRewardableToRewardedToShown) {
  EXPECT_TRUE(rewards.ContainsGUID("kite"));
  EXPECT_FALSE(rewards.ContainsGUID("boat"));
  // Both calls are out of turn, one for an unknown row and one for a row not yet rewarded. They
  // must be ignored without an error and without skipping a stage.
  rewards.RewardObject("boat");  // no such row: nothing changes
  rewards.ShowObject("kite");    // not rewarded yet: nothing changes
  EXPECT_TRUE(rewards.IsRewardable("kite"));
  EXPECT_FALSE(rewards.IsNotShown("kite"));

  rewards.RewardObject("kite");
  EXPECT_FALSE(rewards.IsRewardable("kite"));
  EXPECT_TRUE(rewards.IsNotShown("kite"));
  EXPECT_EQ(rewards.GetRewardObjectSprite("kite"), nullptr);
  rewards.ShowObject("kite");
  EXPECT_FALSE(rewards.IsNotShown("kite"));
  EXPECT_FALSE(rewards.IsRewardable("kite"));
}

TEST_F(RewardSystemTest, DrawsDifferentRewardableObjectsAndNoMoreThanRemain) {
  EXPECT_TRUE(rewards.GetRandomRewardableObjectsGUID(0).empty());
  // Three rows are rewardable, so asking for 3 gives them all and asking for 5 is cut down to the
  // same three, with no repeats to fill the gap.
  for (int n : {3, 5}) {
    auto drawn = rewards.GetRandomRewardableObjectsGUID(n);
    // The draw comes in random order, so it is sorted before it is compared.
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<std::string>{"drum", "kite", "teddy"}));
  }
  // A rewarded row leaves the pool, so the next request for 3 yields only two.
  rewards.RewardObject("teddy");
  auto two = rewards.GetRandomRewardableObjectsGUID(3);
  std::sort(two.begin(), two.end());
  EXPECT_EQ(two, (std::vector<std::string>{"drum", "kite"}));
}

}  // namespace
