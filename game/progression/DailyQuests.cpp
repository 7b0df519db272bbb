/*
 * Shows the open daily quests and pays their shared reward. Init creates a row for each quest open
 * at that moment, UpdateDailyQuests refills those rows from CatDataManager, and Claim pays, marks
 * the quests complete in the store and refills again. The store holds the truth about progress;
 * the rows are a view of it, so a change to the quests shows only after the next
 * UpdateDailyQuests.
 */
#include "game/progression/DailyQuests.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/HUD.h"

void DailyQuests::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, questItemTemplate);
  ENGINE_FIELD(v, listTransform);
  ENGINE_FIELD(v, speed);
  ENGINE_FIELD(v, btnClaim);
}

void DailyQuests::Init() {
  // A second run would add another set of rows and bind the claim button twice.
  if (initialised_) return;
  initialised_ = true;
  panelCanvasGroup = Owner().GetComponent<engine::CanvasGroup>();
  if (!panelCanvasGroup) panelCanvasGroup = Owner().AddComponent<engine::CanvasGroup>();
  CatDataManager* keeper = CatDataManager::Instance();
  if (keeper && questItemTemplate) {
    engine::SceneObject* parent = listTransform ? listTransform.Get() : &Owner();
    const size_t open = keeper->QuestData().CurrentQuestToDo.size();
    for (size_t i = 0; i < open; ++i) {
      engine::SceneObject* row = GetWorld().Instantiate(*questItemTemplate, parent);
      if (!row) continue;
      row->SetActive(true);
      // Stacks the rows downward from the template's position: with a height of 100, rows 0, 1 and
      // 2 move by 0, -100 and -200.
      if (auto* rect = row->GetComponent<engine::RectTransform>())
        rect->anchoredPosition.y -= static_cast<float>(i) * rect->sizeDelta.y;
      questItemsUI.emplace_back(*row);
    }
  }
  UpdateDailyQuests();
  if (btnClaim) {
    engine::Ref<DailyQuests> self(this);
    btnClaim->onClick.Add([self] {
      if (self) self->Claim();
    });
  }
}

void DailyQuests::UpdateDailyQuests() {
  CatDataManager* keeper = CatDataManager::Instance();
  if (!keeper) return;
  const QuestsData quests = keeper->QuestData();
  const auto& open = quests.CurrentQuestToDo;
  bool allComplete = true;
  size_t shown = 0;
  for (size_t i = 0; i < questItemsUI.size(); ++i) {
    QuestItem& item = questItemsUI[i];
    // Rows beyond the quests left stay hidden until quests are added to the store.
    if (item.ItemTransform) item.ItemTransform->Owner().SetActive(i < open.size());
    // A hidden row must not take part in allComplete, or it could block the claim.
    if (i >= open.size()) continue;
    ++shown;
    const auto& quest = open[i];
    if (item.DisplayText) item.DisplayText->text = quest.display;
    if (item.Slider) {
      item.Slider->SetMaxValue(static_cast<float>(quest.repetitions));
      item.Slider->SetValueWithoutNotify(static_cast<float>(keeper->QuestProgress(quest)));
    }
    const bool complete = item.IsCompleted();
    if (item.Tick) item.Tick->SetActive(complete);
    allComplete = allComplete && complete;
  }
  // allComplete starts true and stays so with no quests, so shown keeps the button off for an
  // empty list.
  if (btnClaim) btnClaim->interactable = shown > 0 && allComplete;
}

// Asks the store and not the rows, so it needs no panel and also counts quests that have no row.
bool DailyQuests::CanClaim() {
  CatDataManager* keeper = CatDataManager::Instance();
  if (!keeper) return false;
  const auto open = keeper->QuestData().CurrentQuestToDo;
  // all_of is true for an empty range, hence the separate test for an empty list.
  return !open.empty() && std::all_of(open.begin(), open.end(), [keeper](const auto& quest) {
           return keeper->QuestProgress(quest) >= quest.repetitions;
         });
}

void DailyQuests::Claim() {
  CatDataManager* keeper = CatDataManager::Instance();
  if (!keeper) return;
  // The same gate as the claim button's: every open quest done.
  if (!CanClaim()) {
    GetWorld().GetLog().Warning("Quests claimed before they are all done; nothing is paid");
    return;
  }
  // Coins come first: when UpdateCoins returns false, no quest is marked complete and the claim
  // can be tried again.
  if (!keeper->UpdateCoins(questRewardCoins)) return;
  // Each quest is a copy, so setting isCompleted reaches the store only through SaveQuest.
  for (auto quest : keeper->QuestData().CurrentQuestToDo) {
    quest.isCompleted = true;
    keeper->SaveQuest(quest);
  }
  HUD* hud = HUD::Instance();
  // Runs before the rows are refilled, while they still hold the texts of the quests just paid;
  // hidden rows get no coin effect.
  for (const QuestItem& item : questItemsUI) {
    if (!item.IsCompleted() || !item.ItemTransform || !item.ItemTransform->Owner().ActiveInHierarchy()) continue;
    GetWorld().GetLog().Info("Quest claimed: " + (item.DisplayText ? item.DisplayText->text : std::string()));
    if (hud) hud->PlayCoinGain(item.ItemTransform->ScreenCenter());
  }
  UpdateDailyQuests();
}

void DailyQuests::TogglePanel(bool on) {
  if (HUD* hud = HUD::Instance()) hud->ToggleDailyQuestPanel(on);
}

ENGINE_REGISTER_TYPE(DailyQuests, "DailyQuests");
