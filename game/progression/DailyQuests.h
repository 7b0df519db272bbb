#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/progression/QuestItem.h"

namespace engine {
class Button;
class CanvasGroup;
class SceneObject;
}  // namespace engine

// The daily quest panel: one row per open quest (at most 3), each with the quest's text, a slider
// of the player's progress and a tick; the claim button pays once every quest shown is complete
// and then offers the next open quests in the same rows.
class DailyQuests : public engine::Component {
 public:
  static constexpr int questRewardCoins = 80;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> questItemTemplate;  // one quest row; none: no rows
  engine::Ref<engine::SceneObject> listTransform;      // the rows' parent; none: the panel itself
  float speed = 3;                                     // fade speed in alpha per second; default 3
  engine::Ref<engine::Button> btnClaim;                // the claim button; none

  // Run-time state:
  engine::Ref<engine::CanvasGroup> panelCanvasGroup;
  std::vector<QuestItem> questItemsUI;

  void VisitFields(engine::FieldVisitor& v) override;

  // Builds the rows for the quests open now, fills them and binds the claim button. Runs once.
  void Init();
  // Fills the rows from the store; rows without a quest left are hidden.
  void UpdateDailyQuests();
  // Whether every open quest is done (and there is one): the claim's gate.
  static bool CanClaim();
  // Pays questRewardCoins, completes the open quests shown and offers the next ones; nothing
  // before CanClaim.
  void Claim();
  void TogglePanel(bool on);
  void CloseDailyQuest() { TogglePanel(false); }

 private:
  bool initialised_ = false;
};
