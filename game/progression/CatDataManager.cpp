/*
 * Owns the progress database and is the way to read and change coins, experience, actions, scores
 * and quests. Database() opens it on first need, and the methods here go through it and fall back
 * to empty results or a logged failure when it is absent. Coin changes run in a transaction and
 * then refresh the HUD; experience changes fire the update callback and, on a new level, the
 * level-up callback that shows the panel. TryUnlocking puts a confirmation dialog in front of a
 * coin spend and runs the caller's action once it is paid.
 */
#include "game/progression/CatDataManager.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <fmt/format.h>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/database/Database.h"
#include "engine/platform/Clock.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/progression/HUD.h"
#include "game/progression/ProgressDatabase.h"
#include "game/progression/CoinsPurchaseScreen.h"
#include "game/progression/ScreenManager.h"
#include "game/services/ads/AdsHandler.h"

using engine::database::Database;
using namespace _Brindlewood::Database;

CatDataManager::CatDataManager() = default;
CatDataManager::~CatDataManager() = default;

void CatDataManager::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, notEnoughCoinsPopUp);
  ENGINE_FIELD(v, levelUpPanel);
  ENGINE_FIELD(v, coinSpendDialog);
  ENGINE_FIELD(v, spendCoinsPoint);
  ENGINE_FIELD(v, confirmButton);
  ENGINE_FIELD(v, cancelButton);
  ENGINE_FIELD(v, priceText);
  ENGINE_FIELD(v, ExperienceMultiplier);
  ENGINE_FIELD(v, shippedDatabase);
}

void CatDataManager::OnCreate() {
  PersistentSingletonComponent::OnCreate();
  // A duplicate stops here, so the level-up panel is not subscribed a second time.
  if (Instance() != this) return;
  engine::Ref<CatDataManager> self(this);
  LevelUpCallback.Add(this, [self] {
    if (self) self->ToggleLevelUpPanel(true);
  });
}

// Opens the database at start rather than at the first query.
void CatDataManager::OnStart() { Database(); }

void CatDataManager::OnDestroy() {
  db_.reset();
  PersistentSingletonComponent::OnDestroy();
}

// Any database already held is released before the new one is opened. openTried_ is set first and
// stays set on failure, so Database() does not retry on each call; Close() resets it.
bool CatDataManager::Open(const std::string& shippedSource) {
  openTried_ = true;
  db_.reset();
  engine::World& world = GetWorld();
  ProgressDatabase::Request request;
  request.folder = world.Files().DataRoot();
  request.appVersion = world.Device().appVersion;
  request.storedVersion = world.Prefs().GetString(AppVersionKey, "");
  request.shippedSource = shippedSource;
  bool versionStored = false;
  db_ = ProgressDatabase::Open(request, world.GetLog(), versionStored);
  // The app version is remembered only when the open reports it through versionStored, so
  // otherwise the next run still sees the old version in its request.
  if (versionStored && request.storedVersion != request.appVersion) {
    world.Prefs().SetString(AppVersionKey, request.appVersion);
    world.Prefs().Save();
  }
  if (!db_) {
    world.GetLog().Error("The progress database cannot be opened; progress is not kept in this run");
    return false;
  }
  // Needs db_ in place, since Statistics() reads the player row. It sets the level that
  // UpdateExperience later compares against.
  Statistics().InitLastLevel();
  return true;
}

// Returns null once an open has failed, so callers must check. Missing shipped rows only cause a
// warning: the open is still tried with an empty source.
Database* CatDataManager::Database() {
  if (!db_ && !openTried_) {
    engine::World& world = GetWorld();
    std::string source;
    if (auto file = world.Files().ResolveInside(world.Files().ContentRoot(), shippedDatabase)) {
      if (auto text = world.Files().ReadAllText(*file)) source = std::move(*text);
    }
    if (source.empty()) world.GetLog().Warning("Shipped progress rows '" + shippedDatabase + "' not found");
    Open(source);
  }
  return db_.get();
}

void CatDataManager::Close() {
  db_.reset();
  openTried_ = false;
}

// Uses the first user row as the player; with no database or no row the result is a default
// UserStatistics.
UserStatistics CatDataManager::Statistics() {
  engine::database::Database* db = Database();
  if (!db) return {};
  std::vector<UserTable> users = db->Query<UserTable>();
  return users.empty() ? UserStatistics{} : UserStatistics(users.front());
}

QuestsData CatDataManager::QuestData() {
  engine::database::Database* db = Database();
  return QuestsData(db ? db->Query<QuestTable>() : std::vector<QuestTable>{});
}

RewardObjectData CatDataManager::RewardObjectData() {
  engine::database::Database* db = Database();
  // The leading :: is needed because inside this class the bare name means the method, not the
  // type.
  return ::RewardObjectData(db ? db->Query<RewardObjectTable>() : std::vector<RewardObjectTable>{});
}

std::vector<ActionsPerformedTable> CatDataManager::ActionsPerformedList() {
  engine::database::Database* db = Database();
  return db ? db->Query<ActionsPerformedTable>() : std::vector<ActionsPerformedTable>{};
}

std::vector<MiniGamesScoreTable> CatDataManager::MiniGamesScoreTable() {
  engine::database::Database* db = Database();
  return db ? db->Query<_Brindlewood::Database::MiniGamesScoreTable>()
            : std::vector<_Brindlewood::Database::MiniGamesScoreTable>{};
}

// Returns false in every case, so callers can log and fail in one statement. It reads db_
// directly, so reporting an error does not itself try to open the database.
bool CatDataManager::WriteFailed(const char* what) {
  engine::database::Database* db = db_.get();
  GetWorld().GetLog().Error(fmt::format("Progress not stored: {} failed ({})", what,
                                        db ? db->LastError() : std::string("no database")));
  return false;
}

bool CatDataManager::UpdateCoins(int value, std::function<void()> onSuccess, std::function<void()> onFailure) {
  return ChangeCoins(value, {}, onSuccess, onFailure);
}

// Adds value to the balance, negative to spend, and records the change as an action in the same
// transaction. With 30 coins and a value of -50, next is -20: nothing is written, onFailure runs
// and the purchase screen opens. The HUD and onSuccess wait for the commit, so they do not react
// to a change that was undone.
bool CatDataManager::ChangeCoins(int value, const std::function<void()>& beforeCommit,
                                 const std::function<void()>& onSuccess, const std::function<void()>& onFailure) {
  engine::database::Database* db = Database();
  auto fail = [&](const char* what) {
    WriteFailed(what);
    if (onFailure) onFailure();
    return false;
  };
  if (!db) return fail("the coin change");
  // The balance is read and written inside one transaction that holds the write lock, so no other
  // change can come between the check and the spend.
  engine::database::Database::Transaction transaction(*db);
  if (!transaction.Began()) return fail("the coin change");
  std::vector<UserTable> users = db->Query<UserTable>();
  if (users.empty()) return fail("the coin change");
  UserTable& player = users.front();
  // Summed in 64 bits so a huge gift or cost cannot wrap the count.
  long long next = static_cast<long long>(player.coins) + value;
  if (next < 0) {
    if (onFailure) onFailure();
    ScreenManager::SetScreen(dynamic_cast<CoinsPurchaseScreen*>(ScreenManager::LoadScreen("CoinsPurchaseScreen")));
    GetWorld().GetLog().Info(fmt::format("Not enough coins, coins count goes to {}", next));
    return false;
  }
  // A balance that would pass the int maximum stops there, while the action row still counts the
  // full amount.
  player.coins = static_cast<int>(std::min<long long>(next, std::numeric_limits<int>::max()));
  // Whatever the callback writes to this database is kept or undone together with the payment. It
  // must not change the coins itself, because the update below writes the balance computed from
  // the row read earlier.
  if (beforeCommit) beforeCommit();
  ActionsPerformedTable row(value > 0 ? EarnCoins : SpendCoins, std::abs(value));
  // The steps short-circuit: a failed update or action row means Commit is not reached.
  if (!db->Update(player) || !InsertActionPerformed({row}) || !transaction.Commit()) return fail("the coin change");
  if (HUD* hud = HUD::Instance()) hud->UpdateVisuals();
  if (onSuccess) onSuccess();
  return true;
}

bool CatDataManager::UpdateExperience(int value) {
  engine::database::Database* db = Database();
  if (!db) return WriteFailed("the experience change");
  std::vector<UserTable> users = db->Query<UserTable>();
  if (users.empty()) return WriteFailed("the experience change");
  UserTable& player = users.front();
  // Rounded down after multiplying: a multiplier of 1.5 and a value of 3 give 4.
  const long long gained = static_cast<long long>(std::floor(ExperienceMultiplier * static_cast<float>(value)));
  player.experience = static_cast<int>(
      std::clamp<long long>(player.experience + gained, 0, std::numeric_limits<int>::max()));
  if (!db->Update(player)) return WriteFailed("the experience change");
  // Listeners hear of the stored experience before any level-up is announced.
  InvokeDataBaseUpdateCallback();
  const int level = UserStatistics::LevelAndProgress(player.experience).first;
  // Lastlevel only rises here, so losing experience and regaining the same level does not announce
  // it again. A gain across several levels fires the callback once.
  if (level > UserStatistics::Lastlevel) {
    UserStatistics::Lastlevel = level;
    InvokeLevelUpCallback();
  }
  return true;
}

bool CatDataManager::InsertActionPerformed(std::vector<ActionsPerformedTable> rows) {
  engine::database::Database* db = Database();
  if (!db) return WriteFailed("recording actions");
  // All the rows or none: one that fails leaves the transaction uncommitted, the ones before undone.
  bool stored = true;
  {
    engine::database::Database::Transaction transaction(*db);
    for (ActionsPerformedTable& row : rows) {
      // Stamps only rows without a time, on this method's own copy of the list, so the caller's
      // rows stay unchanged.
      if (row.dt_time.empty()) row.dt_time = GetWorld().LocalClock().Format("%m/%d/%Y %H:%M:%S");
      if (!db->Insert(row)) {
        stored = false;
        break;
      }
    }
    stored = stored && transaction.Commit();
  }
  if (!stored) return WriteFailed("recording actions");
  for (const ActionsPerformedTable& row : rows)
    GetWorld().GetLog().Info(fmt::format("{0} added with {1} repetitions on {2} over object {3}", row.action_name,
                                         row.repetition, row.dt_time, row.performed_on.value_or("")));
  return true;
}

// The new score replaces the stored one even when it is lower. The insert is tried when the update
// does not succeed, as for a game with no row yet.
void CatDataManager::AddMiniGameScore(const std::string& name, int score) {
  engine::database::Database* db = Database();
  if (!db) return;
  _Brindlewood::Database::MiniGamesScoreTable row{name, score};
  if (!db->Update(row) && !db->Insert(row)) WriteFailed("storing a score");
}

// Reading has a side effect: a game without a row gets one with score 0.
int CatDataManager::GetMiniGameScore(const std::string& name) {
  engine::database::Database* db = Database();
  if (!db) return 0;
  auto rows = db->Query<_Brindlewood::Database::MiniGamesScoreTable>("\"name\" = ?", {name});
  if (!rows.empty()) return rows.front().score;
  _Brindlewood::Database::MiniGamesScoreTable row{name, 0};
  if (!db->Insert(row)) WriteFailed("storing a score");
  return 0;
}

bool CatDataManager::SaveQuest(const QuestTable& quest) {
  engine::database::Database* db = Database();
  return (db && db->Update(quest)) || WriteFailed("saving a quest");
}

// Progress is derived from the recorded actions, not stored. Two "feed" rows with repetitions 2
// and 3 on the quest's target give 5. A level quest returns the player's level instead, and a
// quest with no target at all gives 0.
int CatDataManager::QuestProgress(const QuestTable& quest) {
  if (quest.action_name == QuestTable::ReachLevel) return Statistics().UserLevel();
  engine::database::Database* db = Database();
  if (!db || !quest.to_perform_on) return 0;
  const std::string& target = *quest.to_perform_on;
  const int64_t sum =
      (target.empty()
           ? db->QueryInt("SELECT total(\"repetition\") FROM \"ActionsPerformedTable\" WHERE \"action_name\" = ? "
                          "AND (\"performed_on\" = '' OR \"performed_on\" IS NULL)",
                          {quest.action_name})
           : db->QueryInt("SELECT total(\"repetition\") FROM \"ActionsPerformedTable\" WHERE \"action_name\" = ? "
                          "AND \"performed_on\" = ?",
                          {quest.action_name, target}))
          .value_or(0);
  return static_cast<int>(std::clamp<int64_t>(sum, 0, std::numeric_limits<int>::max()));
}

void CatDataManager::TryUnlocking(int coins, std::function<void()> action, std::function<void()> record) {
  // One ask at a time: a new one stops the routine still waiting on the shared dialog, buttons and
  // flags.
  if (confirmation_) StopRoutine(confirmation_);
  confirmation_ = StartRoutine(ConfirmSpend(coins, std::move(action), std::move(record)));
}

engine::Routine CatDataManager::ConfirmSpend(int coins, std::function<void()> action, std::function<void()> record) {
  // Cleared before the buttons are wired, so an answer to an earlier ask cannot settle this one.
  buy_ = false;
  cancel_ = false;
  if (priceText) priceText->text = fmt::format("Cost : {}", coins);
  engine::Ref<CatDataManager> self(this);
  if (confirmButton) {
    // Listeners of earlier asks are dropped, otherwise they would pile up with each dialog.
    confirmButton->onClick.RemoveAll();
    confirmButton->onClick.Add([self] {
      if (self) self->buy_ = true;
    });
  }
  if (cancelButton) {
    cancelButton->onClick.RemoveAll();
    cancelButton->onClick.Add([self] {
      if (self) self->cancel_ = true;
    });
  }
  if (coinSpendDialog) {
    coinSpendDialog->Owner().SetActive(true);
    coinSpendDialog->Play("show");
  }
  while (!buy_ && !cancel_) co_await engine::WaitNextFrame();
  // If both buttons were pressed before the routine resumed, buying wins. The record callback runs
  // inside the coin transaction; a refused or failed payment skips the action and goes straight to
  // closing the dialog.
  if (buy_ && ChangeCoins(-coins, record, {}, {})) {
    if (HUD* hud = HUD::Instance()) hud->StartCoinLoss(spendCoinsPoint.Get());
    // What was paid for completes on its own, even when another ask replaces this one meanwhile.
    StartRoutine(CompletePaid(std::move(action)));
    // Keeps the dialog up for the same two seconds that CompletePaid waits before running the
    // action.
    co_await engine::WaitSeconds(2);
  }
  if (coinSpendDialog) {
    coinSpendDialog->Play("hide");
    // The dialog takes taps while shown: once answered it leaves the screen.
    coinSpendDialog->Owner().SetActive(false);
  }
  if (AdsHandler* ads = AdsHandler::Instance()) ads->ShowBannerAd(AdPlacements::Default);
  confirmation_ = {};
}

engine::Routine CatDataManager::CompletePaid(std::function<void()> action) {
  co_await engine::WaitSeconds(2);
  if (action) action();
}

void CatDataManager::ToggleNotEnoughCoinsPopUp(bool on) {
  if (notEnoughCoinsPopUp) notEnoughCoinsPopUp->Play(on ? "enable" : "disable");
}

void CatDataManager::ToggleLevelUpPanel(bool on) {
  if (!levelUpPanel) return;
  // The panel takes taps (one closes it), so it is only there while shown.
  if (on) levelUpPanel->Owner().SetActive(true);
  levelUpPanel->Play(on ? "enable" : "disable");
  if (!on) levelUpPanel->Owner().SetActive(false);
}

bool CatDataManager::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "ToggleLevelUpPanel") return false;
  // A non-zero integer or the exact text "true" shows the panel; any other argument hides it.
  ToggleLevelUpPanel(arg.integer != 0 || arg.text == "true");
  return true;
}

void CatDataManager::InvokeDataBaseUpdateCallback() {
  DataBaseUpdateCallback.Invoke();
  GetWorld().GetLog().Info("DataBaseUpdateCallback invoked");
}

void CatDataManager::InvokeLevelUpCallback() { LevelUpCallback.Invoke(); }

ENGINE_REGISTER_TYPE(CatDataManager, "CatDataManager");
