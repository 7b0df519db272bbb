/*
 * Keeps the coin labels, level star, tab panels and flying coins in step with the player's data
 * and the loaded scene. Init collects the child objects and the star's range, and UpdateVisuals
 * then redraws from CatDataManager: from Init, a frame after enabling, and through the data
 * callback. OnSceneLoaded picks the visible parts and sets currentState, which later selects the
 * target of a coin gain. Gains and losses both send their coins through MakeCoin and FlyCoin and
 * share one targetPos.
 */
#include "game/progression/HUD.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/DailyQuests.h"
#include "game/progression/MiniGamesDisplay.h"
#include "game/progression/CoinsPurchaseScreen.h"
#include "game/progression/ScreenManager.h"

namespace {

void SetShown(engine::SceneObject* object, bool shown) {
  if (object) object->SetActive(shown);
}

void SetCount(engine::Text* label, int coins) {
  if (label) label->text = std::to_string(coins);
}

// A coin is within reach of its target at half a canvas unit.
constexpr float kArrivalSqr = 0.25f;

}  // namespace

HUD* HUD::Instance() { return engine::ServiceSlot<HUD>::Get(); }

void HUD::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, homeButton);
  ENGINE_FIELD(v, miniGamesPanel);
  ENGINE_FIELD(v, dailyQeustPanel);
  ENGINE_FIELD(v, levelText);
  ENGINE_FIELD(v, lowerLimit);
  ENGINE_FIELD(v, upperLimit);
  ENGINE_FIELD(v, goldenStar);
  ENGINE_FIELD(v, coinsText);
  ENGINE_FIELD(v, minigameCoinTxt);
  ENGINE_FIELD(v, coinsForCCText);
  ENGINE_FIELD(v, buyCoinsAnimator);
  ENGINE_FIELD(v, coinTemplate);
  ENGINE_FIELD(v, coinGainAnimationTargets);
}

// A second HUD switches itself off and asks for its own destruction before it reaches the service
// slot, so the first one stays the live instance.
void HUD::OnCreate() {
  if (Instance() && Instance() != this) {
    Owner().SetActive(false);
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<HUD>::Set(this);
  currentState = 0;
}

void HUD::OnEnable() { StartRoutine(SubscribeNextFrame()); }

// Registers one frame after enabling. subscribed_ prevents a second registration, and the refresh
// at the end picks up changes made while the HUD was not listening.
engine::Routine HUD::SubscribeNextFrame() {
  co_await engine::WaitNextFrame();
  if (CatDataManager* keeper = CatDataManager::Instance(); keeper && !subscribed_) {
    engine::Ref<HUD> self(this);
    keeper->DataBaseUpdateCallback.Add(this, [self] {
      if (self) self->UpdateVisuals();
    });
    subscribed_ = true;
  }
  UpdateVisuals();
}

// Removes the callback under the same owner key that added it, and clears the flag so that the
// next enabling subscribes again.
void HUD::OnDisable() {
  if (CatDataManager* keeper = engine::ServiceSlot<CatDataManager>::Get()) keeper->DataBaseUpdateCallback.RemoveOwner(this);
  subscribed_ = false;
}

void HUD::OnDestroy() {
  OnDisable();
  // Only the registered HUD empties the slot; a destroyed duplicate must leave the live one's
  // entry alone.
  if (Instance() == this) engine::ServiceSlot<HUD>::Clear();
}

bool HUD::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "ToggleTabPanels") {
    ToggleTabPanels(arg.text);
  } else if (name == "CoinPurchaseScreen") {
    CoinPurchaseScreen();
  } else {
    return false;
  }
  return true;
}

void HUD::Init() {
  if (initialised_) return;
  initialised_ = true;
  // Must be set before UpdateVisuals runs below, which scales the star's position by it. Limits of
  // 40 and 240 give 200.
  levelFillRange = upperLimit - lowerLimit;
  engine::SceneObject& self = Owner();
  auto child = [&self](int index) -> engine::SceneObject* {
    return index < self.ChildCount() ? self.Child(index) : nullptr;
  };
  gameSceneHUD = child(0);
  minigameHUD = child(1);
  coinsButton = child(2);
  coinsButtonForCC = child(3);
  SetShown(minigameHUD.Get(), false);
  if (miniGamesPanel) miniGamesPanel->Init();
  if (dailyQeustPanel) dailyQeustPanel->Init();
  if (homeButton) {
    engine::Ref<HUD> hud(this);
    homeButton->onClick.Add([hud] {
      if (hud) hud->OnHomeButton();
    });
  }
  UpdateVisuals();
}

void HUD::OnHomeButton() {
  if (tabsClosed) {
    if (GameManager_2* shell = GameManager_2::Existing()) shell->OnBack();
  } else {
    ToggleTabPanels("Closed");
  }
}

void HUD::ToggleTabPanels(const std::string& command) {
  if (!Owner().ActiveSelf()) return;
  engine::SceneObject* quests = dailyQeustPanel ? &dailyQeustPanel->Owner() : nullptr;
  engine::SceneObject* games = miniGamesPanel ? &miniGamesPanel->Owner() : nullptr;
  if (command == "Quests") {
    if (games && games->ActiveSelf()) ToggleMiniGamesPanel(false);
    ToggleDailyQuestPanel(!(quests && quests->ActiveSelf()));
    tabsClosed = !(quests && quests->ActiveSelf());
  } else if (command == "Games") {
    if (quests && quests->ActiveSelf()) ToggleDailyQuestPanel(false);
    // The games button opens the games panel, or closes it when it is open.
    ToggleMiniGamesPanel(!(games && games->ActiveSelf()));
    tabsClosed = !(games && games->ActiveSelf());
  } else if (command == "Shop") {
    if (quests && quests->ActiveSelf()) ToggleDailyQuestPanel(false);
  } else if (command == "Closed") {
    if (quests && quests->ActiveSelf()) ToggleDailyQuestPanel(false);
    if (games && games->ActiveSelf()) ToggleMiniGamesPanel(false);
    // Set at once, though the fades started above may still be running, so a second press of the
    // home button already goes back.
    tabsClosed = true;
  }
}

// Stops this panel's running fade first: two fades would write the same alpha in turn, and an
// older closing one could switch a reopened panel off.
void HUD::ToggleDailyQuestPanel(bool on) {
  if (!dailyQeustPanel) return;
  if (questFade_) StopRoutine(questFade_);
  if (on) dailyQeustPanel->UpdateDailyQuests();
  if (on) dailyQeustPanel->Owner().SetActive(true);
  questFade_ = StartRoutine(FadePanel(dailyQeustPanel->panelCanvasGroup, on, dailyQeustPanel->speed));
}

void HUD::ToggleMiniGamesPanel(bool on) {
  if (!miniGamesPanel) return;
  if (gamesFade_) StopRoutine(gamesFade_);
  if (on) miniGamesPanel->Owner().SetActive(true);
  gamesFade_ = StartRoutine(FadePanel(miniGamesPanel->panelCanvasGroup, on, GamesPanelSpeed));
}

engine::Routine HUD::FadePanel(engine::Ref<engine::CanvasGroup> group, bool open, float speed) {
  if (!group) co_return;
  group->Owner().SetActive(true);
  float alpha = open ? 0.0f : 1.0f;
  group->alpha = alpha;
  // The local alpha is left unclamped so that it can pass 0 or 1 and end the loop. Opening at
  // speed 3 with frames of 0.1 s gives 0.3, 0.6, 0.9 and 1.2, so it ends after four frames. A
  // speed of zero would never end it.
  while (group && alpha >= 0 && alpha <= 1) {
    co_await engine::WaitNextFrame();
    if (!group) co_return;
    alpha += static_cast<float>(group->GetWorld().DeltaTime()) * speed * (open ? 1.0f : -1.0f);
    group->alpha = std::clamp(alpha, 0.0f, 1.0f);
  }
  if (!group) co_return;
  group->alpha = open ? 1.0f : 0.0f;
  if (!open) group->Owner().SetActive(false);
}

void HUD::ToggleCoinsButtons(bool on) {
  SetShown(minigameHUD.Get(), on);
  SetShown(coinsButton.Get(), on);
  SetShown(coinsButtonForCC.Get(), on);
}

void HUD::OnSceneUnload() { ToggleTabPanels("Closed"); }

void HUD::OnSceneLoaded(SceneDelegate&, SceneConfig configData) {
  const SceneType type = configData ? FW_JSONHelper::GetNextSceneType(*configData) : SceneType::NONE;
  const std::string& scene = GetWorld().ActiveSceneName();
  Owner().SetActive(true);
  SetShown(gameSceneHUD.Get(), true);
  SetShown(minigameHUD.Get(), false);
  currentState = 2;
  // Game scenes show just one of the two coins buttons, chosen by scene name, and return before
  // the back button is considered. Creator scenes get state 3, the others keep 2.
  if (type == SceneType::GAME_SCENE) {
    const bool creator = scene == "TwoLeggedCC" || scene == "PreSelectionScreen";
    SetShown(coinsButton.Get(), !creator);
    SetShown(coinsButtonForCC.Get(), creator);
    if (creator) currentState = 3;
    return;
  }
  if (GameManager_2* shell = GameManager_2::Existing(); shell && shell->HistoryCount() > 1)
    GameManager_2::ShowBackButton(true);
  if (type == SceneType::SCENE_SELECTION || type == SceneType::MINI_GAME) {
    if (Owner().ChildCount() > 0) gameSceneHUD = Owner().Child(0);
    SetShown(gameSceneHUD.Get(), true);
  }
  SetShown(coinsButton.Get(), type == SceneType::SCENE_SELECTION || type == SceneType::MINI_GAME ||
                                  scene == "Level Selection Scene");
  SetShown(coinsButtonForCC.Get(), false);
}

void HUD::CoinPurchaseScreen() {
  ScreenManager::SetScreen(dynamic_cast<CoinsPurchaseScreen*>(ScreenManager::LoadScreen("CoinsPurchaseScreen")));
}

void HUD::openBuyCoins() {
  if (buyCoinsAnimator) buyCoinsAnimator->Play("enable");
}

void HUD::closeBuyCoins() {
  if (buyCoinsAnimator) buyCoinsAnimator->Play("disable");
}

void HUD::UpdateVisuals() {
  CatDataManager* keeper = CatDataManager::Instance();
  if (!keeper) return;
  const UserStatistics player = keeper->Statistics();
  shownCoins_ = player.Coins;
  SetCount(coinsText.Get(), shownCoins_);
  SetCount(minigameCoinTxt.Get(), shownCoins_);
  SetCount(coinsForCCText.Get(), shownCoins_);
  const auto [level, progress] = player.GetUserLevelAndProgress(false);
  if (levelText) levelText->text = std::to_string(level);
  if (goldenStar) {
    // The star sits at 0 for a full level and one whole range below for an empty one: with a range
    // of 200, progress 0.25 gives -150.
    const float y = -(1 - progress) * levelFillRange;
    if (auto* rect = goldenStar->GetComponent<engine::RectTransform>()) {
      rect->anchoredPosition.y = y;
    } else {
      engine::Vec3 p = goldenStar->transform().LocalPosition();
      goldenStar->transform().SetLocalPosition({p.x, y, p.z});
    }
  }
  // Sent last, so that listeners find the labels and ShownCoins already updated.
  CoinsShown.Invoke(shownCoins_);
}

// Gives the point relative to the minimum corner of the HUD's own rectangle, as CanvasCentreOf
// does. With that corner at (-960, -540), canvas point (0, 0) becomes (960, 540). If the
// conversion fails, the screen point stands in for the canvas point.
engine::Vec2 HUD::CanvasPointOf(engine::Vec2 screenPoint) const {
  auto* own = Owner().GetComponent<engine::RectTransform>();
  engine::Canvas* canvas = own ? own->RootCanvas() : nullptr;
  engine::Vec2 point = screenPoint;
  if (canvas && !canvas->ScreenToCanvasPoint(screenPoint, point)) point = screenPoint;
  return own ? point - own->CanvasRect().Min() : point;
}

engine::Vec2 HUD::CanvasCentreOf(const engine::RectTransform& rect) const {
  auto* own = Owner().GetComponent<engine::RectTransform>();
  const engine::Vec2 centre = rect.CanvasRect().Center();
  return own ? centre - own->CanvasRect().Min() : centre;
}

void HUD::MakeCoin(engine::Vec2 canvasPoint) {
  if (!coinTemplate) return;
  engine::SceneObject* coin = GetWorld().Instantiate(*coinTemplate, &Owner());
  if (!coin) return;
  coin->SetActive(true);
  auto* rect = coin->GetComponent<engine::RectTransform>();
  if (!rect) rect = coin->AddComponent<engine::RectTransform>();
  // Anchoring to the parent's zero corner makes anchoredPosition count from the same origin as
  // CanvasPointOf and CanvasCentreOf.
  rect->anchorMin = rect->anchorMax = {0, 0};
  rect->anchoredPosition = canvasPoint;
  StartRoutine(FlyCoin(rect));
}

// Each frame covers a share of the remaining distance, so the coin slows near its target: a 0.02 s
// frame covers a tenth, one of 0.2 s or longer all of it. Hence the arrival radius instead of an
// exact match. targetPos is read anew each frame, so starting another animation redirects coins in
// flight.
engine::Routine HUD::FlyCoin(engine::Ref<engine::RectTransform> coin) {
  while (coin) {
    if ((targetPos - coin->anchoredPosition).SqrLength() <= kArrivalSqr) {
      GetWorld().DestroyNow(&coin->Owner());
      co_return;
    }
    co_await engine::WaitNextFrame();
    if (!coin) co_return;
    const float t = std::clamp(static_cast<float>(GetWorld().DeltaTime()) * 5.0f, 0.0f, 1.0f);
    coin->anchoredPosition = engine::Vec2::Lerp(coin->anchoredPosition, targetPos, t);
  }
}

void HUD::PlayCoinGain(engine::Vec2 screenPoint) { StartRoutine(PlayCoinGainAnim(screenPoint)); }

engine::Routine HUD::PlayCoinGainAnim(engine::Vec2 screenPoint) {
  // Before any scene load there is no fly target of a scene kind: the coins head for the coins
  // button.
  engine::RectTransform* target = nullptr;
  // State 2 uses entry 1 and state 3 entry 2; state 0 would give -1 and is kept out by the test
  // below. A missing or unset entry falls back to the coins button, and without that targetPos
  // keeps its last value.
  const int entry = currentState - 1;
  if (currentState > 0 && entry < static_cast<int>(coinGainAnimationTargets.size()))
    target = coinGainAnimationTargets[entry].Get();
  if (!target && coinsButton) target = coinsButton->GetComponent<engine::RectTransform>();
  if (target) targetPos = CanvasCentreOf(*target);
  const engine::Vec2 start = CanvasPointOf(screenPoint);
  for (int i = 0; i < CoinsPerAnimation; ++i) {
    MakeCoin(start);
    co_await engine::WaitSeconds(CoinInterval);
  }
}

void HUD::StartCoinLoss(engine::RectTransform* centre) { StartRoutine(PlayCoinLossAnim(centre)); }

// In TwoLeggedCC the coins leave from the creator button, otherwise from the child named
// CoinsButton. If no rectangle is found, they start at the zero corner.
engine::Routine HUD::PlayCoinLossAnim(engine::Ref<engine::RectTransform> centre) {
  engine::RectTransform* from = nullptr;
  if (GetWorld().ActiveSceneName() == "TwoLeggedCC" && coinsButtonForCC)
    from = coinsButtonForCC->GetComponent<engine::RectTransform>();
  if (!from)
    if (engine::SceneObject* button = Owner().FindChild("CoinsButton"))
      from = button->GetComponent<engine::RectTransform>();
  const engine::Vec2 start = from ? CanvasCentreOf(*from) : engine::Vec2{};
  if (centre) {
    targetPos = CanvasCentreOf(*centre);
  } else if (auto* own = Owner().GetComponent<engine::RectTransform>()) {
    // Half the size is the middle because points count from the rectangle's minimum corner: 1920
    // by 1080 gives (960, 540).
    targetPos = own->CanvasRect().Size() / 2;
  }
  for (int i = 0; i < CoinsPerAnimation; ++i) {
    MakeCoin(start);
    co_await engine::WaitSeconds(CoinInterval);
  }
}

ENGINE_REGISTER_TYPE(HUD, "HUD");
