#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/util/PersistentSingletonComponent.h"
#include "game/progression/ActionsPerformedTable.h"
#include "game/progression/MiniGamesScoreTable.h"
#include "game/progression/QuestsData.h"
#include "game/progression/RewardObjectData.h"
#include "game/progression/UserStatistics.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
class Text;
namespace database {
class Database;
}
}  // namespace engine

// The single keeper of the player's progress: coins, experience and level, quests, reward objects,
// recorded actions and mini-game scores, all in one SQLite database in the data folder (see
// ProgressDatabase). Every view is read afresh from the database, so what the game shows is always
// what is stored. It also runs the coin-spend confirmation dialog.
class CatDataManager : public Orvel::GameUtils::PersistentSingletonComponent<CatDataManager> {
 public:
  static constexpr const char* EarnCoins = "earn_coins";
  static constexpr const char* SpendCoins = "spend_coins";
  static constexpr int experienceDivisorOnCoinsSpend = 10;
  static constexpr const char* AppVersionKey = "app_version";

  // Content fields (keys as named):
  engine::Ref<engine::Animator> notEnoughCoinsPopUp;  // the not-enough-coins pop-up ("enable", "disable"); none
  engine::Ref<engine::Animator> levelUpPanel;         // the level-up panel ("enable", "disable"); none
  engine::Ref<engine::Animator> coinSpendDialog;      // the spend dialog ("show", "hide"); none
  engine::Ref<engine::RectTransform> spendCoinsPoint;  // where spent coins fly to; none: the screen's middle
  engine::Ref<engine::Button> confirmButton;          // the dialog's buy button; none
  engine::Ref<engine::Button> cancelButton;           // the dialog's cancel button; none
  engine::Ref<engine::Text> priceText;                // shows "Cost : <n>"; none
  float ExperienceMultiplier = 1;                     // experience gained per unit given; default 1
  std::string shippedDatabase = "progress/GameDatabase.json";  // the shipped rows, a file of the content pack

  // Run-time state:
  engine::Event<> DataBaseUpdateCallback;
  engine::Event<> LevelUpCallback;

  CatDataManager();
  ~CatDataManager() override;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // "ToggleLevelUpPanel" with 1 or 0, from the content's buttons.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Opens the working database with these shipped rows (the content file's text at first use).
  bool Open(const std::string& shippedSource);
  // The open database, opened on first use; none when it cannot be made.
  engine::database::Database* Database();
  // Closes the database, which writes every committed change from the write-ahead log into the file;
  // the next use opens it again, so later writes still land.
  void Close();

  UserStatistics Statistics();
  QuestsData QuestData();
  ::RewardObjectData RewardObjectData();
  std::vector<_Brindlewood::Database::ActionsPerformedTable> ActionsPerformedList();
  std::vector<_Brindlewood::Database::MiniGamesScoreTable> MiniGamesScoreTable();

  // Adds the value (negative: spends). The balance check, the new balance and the action row are one
  // transaction. Below zero is refused: the failure action runs, "CoinsPurchaseScreen" opens, "Not
  // enough coins, coins count goes to <n>" is logged and the answer is false. A write that fails is
  // logged, runs the failure action and answers false with nothing stored. Otherwise "earn_coins" or
  // "spend_coins" is recorded with the absolute value, the HUD refreshed, the success action run.
  bool UpdateCoins(int value, std::function<void()> onSuccess = {}, std::function<void()> onFailure = {});
  // Adds floor(ExperienceMultiplier x value) and raises DataBaseUpdateCallback; a higher level
  // raises LevelUpCallback and becomes the level-up baseline.
  bool UpdateExperience(int value);
  // Records the rows in one transaction; a row without time is stamped with the local time.
  bool InsertActionPerformed(std::vector<_Brindlewood::Database::ActionsPerformedTable> rows);
  void AddMiniGameScore(const std::string& name, int score);
  // The stored score; a name never seen is stored with 0.
  int GetMiniGameScore(const std::string& name);
  // Writes a quest row back (its completion flag).
  bool SaveQuest(const _Brindlewood::Database::QuestTable& quest);
  // How far the player is with a quest: the level for "reach_level", else the repetitions summed over
  // the actions of its name and target (a target of "" also counts actions without one; a quest
  // without target counts nothing).
  int QuestProgress(const _Brindlewood::Database::QuestTable& quest);

  // Asks the player to spend `coins` and runs the action 2 s after a spend; replaces a running ask
  // (one already paid for still runs its action).
  // `record` is what the coins buy for good (an unlock record): it is written once the balance is
  // known to suffice and before the spend is committed, in the same step, so a quit or crash in
  // between can cost the player no coins without what they paid for.
  void TryUnlocking(int coins, std::function<void()> action, std::function<void()> record = {});
  void ToggleNotEnoughCoinsPopUp(bool on);
  void ToggleLevelUpPanel(bool on);
  void InvokeDataBaseUpdateCallback();
  void InvokeLevelUpCallback();

 private:
  engine::Routine ConfirmSpend(int coins, std::function<void()> action, std::function<void()> record);
  // Runs a paid ask's action 2 s after the spend (while the coins fly).
  engine::Routine CompletePaid(std::function<void()> action);
  // UpdateCoins with a step run inside the transaction, after the balance check, before the commit.
  bool ChangeCoins(int value, const std::function<void()>& beforeCommit, const std::function<void()>& onSuccess,
                   const std::function<void()>& onFailure);
  bool WriteFailed(const char* what);

  std::unique_ptr<engine::database::Database> db_;
  bool openTried_ = false;
  engine::RoutineHandle confirmation_;
  bool buy_ = false;
  bool cancel_ = false;
};
