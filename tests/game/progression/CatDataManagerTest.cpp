/*
 * Tests the keeper of the player's progress against a real database: coins, experience and levels,
 * mini game scores, quests and the log of performed actions. Each StoreTest starts with 5 coins,
 * no experience and five quests. A change goes through the keeper into the store, and the tests
 * read it back through the keeper, because the stored rows are what counts. Coin changes and
 * performed actions meet in one table, whose rows then give most quests their progress. Some tests
 * open a second connection to the same file to change or lock the data behind the keeper's back.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/database/Database.h"
#include "engine/platform/FileSystem.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/ProgressDatabase.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

using _Brindlewood::Database::ActionsPerformedTable;
using _Brindlewood::Database::QuestTable;
using engine::database::Database;
using progress_test::StoreTest;

// Adds up repetitions and not rows, since one row can stand for many: a spend of 3 coins is one
// row with repetition 3.
int Sum(const std::vector<ActionsPerformedTable>& rows, const std::string& action) {
  int n = 0;
  for (const auto& row : rows)
    if (row.action_name == action) n += row.repetition;
  return n;
}

struct CoinCase {
  const char* name;
  int change;
  bool accepted;
  int coinsAfter;
  const char* recorded;  // the action recorded, or null
  int repetition;
};
// GoogleTest finds this by the argument's namespace and prints the case's name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }

class CoinChange : public StoreTest, public testing::WithParamInterface<CoinCase> {};

TEST_P(CoinChange, StoresTheBalanceAndRecordsOneAction) {
  const CoinCase& c = GetParam();
  bool succeeded = false, failed = false;
  // Exactly one of the two callbacks runs, and it has run by the time UpdateCoins returns, so the
  // flags can be read at once.
  EXPECT_EQ(keeper->UpdateCoins(c.change, [&] { succeeded = true; }, [&] { failed = true; }), c.accepted);
  EXPECT_EQ(succeeded, c.accepted);
  EXPECT_EQ(failed, !c.accepted);
  EXPECT_EQ(Coins(), c.coinsAfter);
  EXPECT_EQ(keeper->Statistics().Experience, 0);  // coins never add experience
  const auto actions = keeper->ActionsPerformedList();
  if (!c.recorded) {
    EXPECT_TRUE(actions.empty());
    EXPECT_TRUE(LogHas("Not enough coins, coins count goes to -1"));
    return;
  }
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].action_name, c.recorded);
  EXPECT_EQ(actions[0].repetition, c.repetition);
  EXPECT_FALSE(actions[0].performed_on.has_value());
  // The time is that of the run, so only the length of its text can be compared: 19 characters.
  EXPECT_EQ(actions[0].dt_time.size(), std::string("03/07/2024 09:05:01").size());
}

// From 5 coins, -6 would give -1 and is refused, while -5 gives exactly 0 and is accepted. A
// change of 0 is recorded as a spend with repetition 0, so only gains above 0 count as earned. The
// repetition is the amount without its sign.
INSTANTIATE_TEST_SUITE_P(
    Store, CoinChange,
    testing::Values(CoinCase{"Overdraw", -6, false, 5, nullptr, 0}, CoinCase{"SpendAll", -5, true, 0, "spend_coins", 5},
                    CoinCase{"Zero", 0, true, 5, "spend_coins", 0}, CoinCase{"Gain", 25, true, 30, "earn_coins", 25}),
    [](const testing::TestParamInfo<CoinCase>& info) { return info.param.name; });

TEST_F(StoreTest, TwoSpendsInOneFrameCannotOverdraw) {
  EXPECT_TRUE(keeper->UpdateCoins(-3));
  // The first spend leaves 5 - 3 = 2, and the second would give -1. It must see the new balance
  // although no frame has passed.
  EXPECT_FALSE(keeper->UpdateCoins(-3));
  EXPECT_EQ(Coins(), 2);
  EXPECT_EQ(Sum(keeper->ActionsPerformedList(), "spend_coins"), 3);
}

TEST_F(StoreTest, TheSpendChecksTheStoredBalanceNotAnEarlierReading) {
  // Another writer (a second connection) lowers the balance after the game last read it.
  auto other = Database::Open(keeper->Database()->File(), Database::Mode::ReadWrite, log());
  ASSERT_TRUE(other->Run("UPDATE \"UserTable\" SET \"coins\" = ?", {int64_t{1}}));
  EXPECT_FALSE(keeper->UpdateCoins(-3));
  EXPECT_EQ(Coins(), 1);
}

TEST_F(StoreTest, AFailedWriteIsReportedAndLeavesTheStoredCoinsAsShown) {
  auto other = Database::Open(keeper->Database()->File(), Database::Mode::ReadWrite, log());
  bool failed = false;
  {
    Database::Transaction lock(*other);
    ASSERT_TRUE(lock.Began());
    EXPECT_FALSE(keeper->UpdateCoins(10, {}, [&] { failed = true; }));
  }
  EXPECT_TRUE(failed);
  EXPECT_TRUE(LogHas("Progress not stored: the coin change failed"));
  EXPECT_EQ(Coins(), 5);
  // The action belongs to the coin change: when the balance is not stored, no gain is recorded
  // either.
  EXPECT_TRUE(keeper->ActionsPerformedList().empty());
  EXPECT_TRUE(keeper->UpdateCoins(10));  // the lock is gone: writes work again
  EXPECT_EQ(Coins(), 15);
}

TEST_F(StoreTest, ExperienceIsMultipliedAndALevelUpIsRaisedOnce) {
  int levelUps = 0, updates = 0;
  keeper->LevelUpCallback.Add([&] { ++levelUps; });
  keeper->DataBaseUpdateCallback.Add([&] { ++updates; });
  keeper->ExperienceMultiplier = 1.5f;
  // 7 * 1.5 = 10.5 is stored as 10: experience is whole and the fraction is lost.
  keeper->UpdateExperience(7);
  EXPECT_EQ(keeper->Statistics().Experience, 10);
  EXPECT_EQ(levelUps, 0);
  keeper->ExperienceMultiplier = 1;
  keeper->UpdateExperience(60);  // 70: level 2
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(UserStatistics::Lastlevel, 2);
  // 70 + 10 = 80 is still level 2, so no second level-up is raised, yet the update callback runs
  // for the third time.
  keeper->UpdateExperience(10);
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(updates, 3);
}

TEST(LevelRule, LevelsCost70TimesTheLevelLeft) {
  struct Case {
    int experience, level;
    float progress;
  };
  // Leaving level 1 costs 70, level 2 costs 140, level 3 costs 210 and level 4 costs 280, so the
  // levels begin at 70, 210, 420 and 700. For 140 the progress is (140 - 70) / 140 = 0.5; 209 is
  // one point short of level 3.
  for (const Case& c : {Case{0, 1, 0}, Case{35, 1, 0.5f}, Case{70, 2, 0}, Case{140, 2, 0.5f},
                        Case{209, 2, 139.0f / 140}, Case{210, 3, 0}, Case{700, 5, 0}}) {
    const auto [level, progress] = UserStatistics::LevelAndProgress(c.experience);
    EXPECT_EQ(level, c.level) << c.experience;
    EXPECT_NEAR(progress, c.progress, 1e-5) << c.experience;
  }
}

TEST_F(StoreTest, ScoresAreStoredAsGiven) {
  EXPECT_EQ(keeper->GetMiniGameScore("Balloons"), 0);
  ASSERT_EQ(keeper->MiniGamesScoreTable().size(), 1u);  // the first read stored a 0 row
  keeper->AddMiniGameScore("Balloons", 40);
  // A score replaces the stored one in the same row; the keeper neither keeps the best score nor
  // adds them up.
  keeper->AddMiniGameScore("Balloons", 12);  // lower, still stored
  ASSERT_EQ(keeper->MiniGamesScoreTable().size(), 1u);
  EXPECT_EQ(keeper->GetMiniGameScore("Balloons"), 12);
}

TEST_F(StoreTest, TheOpenQuestsAreTheFirstThreeNotCompleted) {
  // Reads the quests afresh on each call, so the second call sees what SaveQuest stored.
  auto ids = [this] {
    std::vector<int> out;
    for (const auto& q : keeper->QuestData().CurrentQuestToDo) out.push_back(q.action_id);
    return out;
  };
  EXPECT_EQ(ids(), (std::vector<int>{1, 2, 3}));
  // The loop variable is a copy, so marking it completed changes nothing until SaveQuest stores
  // it.
  for (auto quest : keeper->QuestData().CurrentQuestToDo) {
    quest.isCompleted = true;
    keeper->SaveQuest(quest);
  }
  EXPECT_EQ(ids(), (std::vector<int>{4, 5}));
  EXPECT_EQ(keeper->QuestData().AllQuests.size(), 5u);
}

// Each case records some actions and reads the progress of every quest of the shipped rows.
struct CountCase {
  const char* name;
  std::vector<ActionsPerformedTable> actions;
  int experience;
  std::vector<int> progress;  // quests 1 to 5
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

class QuestCount : public StoreTest, public testing::WithParamInterface<CountCase> {};

TEST_P(QuestCount, SumsTheActionsOfTheQuestsNameAndTarget) {
  const CountCase& c = GetParam();
  // An empty list of actions counts as success, which the cases without actions rely on.
  ASSERT_TRUE(keeper->InsertActionPerformed(c.actions));
  keeper->UpdateExperience(c.experience);
  const auto quests = keeper->QuestData().AllQuests;
  std::vector<int> progress;
  for (const QuestTable& q : quests) progress.push_back(keeper->QuestProgress(q));
  EXPECT_EQ(progress, c.progress);
}

// Quest 1 sums earned coins, 60 + 40 = 100, and leaves out the 30 spent. Quest 2 counts feeding
// without a target, so "bowl" adds nothing. Quest 3 shows the level itself and therefore starts at
// 1, reaching 2 at 70 experience. Quest 4 counts the "any" row of a mini game and not the row with
// the game's name, so one game played is not counted twice.
INSTANTIATE_TEST_SUITE_P(
    Store, QuestCount,
    testing::Values(
        CountCase{"Nothing", {}, 0, {0, 0, 1, 0, 0}},
        CountCase{"CoinGainsWithoutTargetCountForAnEmptyTarget",
                  {{"earn_coins", 60}, {"earn_coins", 40}, {"spend_coins", 30}}, 0, {100, 0, 1, 0, 0}},
        CountCase{"AnEmptyTextTargetCountsToo", {{"feed", 1, std::nullopt, ""}, {"feed", 1}}, 0, {0, 2, 1, 0, 0}},
        CountCase{"OtherTargetsDoNotCount", {{"feed", 1, std::nullopt, "bowl"}}, 0, {0, 0, 1, 0, 0}},
        CountCase{"MiniGamesCountTheirAnyRow",
                  {{"play_mini_game", 1, std::nullopt, "Balloons"}, {"play_mini_game", 1, std::nullopt, "any"}}, 0,
                  {0, 0, 1, 1, 0}},
        CountCase{"TheLevelQuestReadsTheLevel", {}, 70, {0, 0, 2, 0, 0}}),
    [](const testing::TestParamInfo<CountCase>& info) { return info.param.name; });

TEST_F(StoreTest, ActionsAreRecordedInOneTransactionAndLogged) {
  ASSERT_TRUE(keeper->InsertActionPerformed({{"feed", 1}, {"play_mini_game", 1, "03/07/2024 09:05:01", "any"}}));
  const auto rows = keeper->ActionsPerformedList();
  ASSERT_EQ(rows.size(), 2u);
  // A time given by the caller is stored unchanged.
  EXPECT_EQ(rows[1].dt_time, "03/07/2024 09:05:01");
  EXPECT_TRUE(LogHas("play_mini_game added with 1 repetitions on 03/07/2024 09:05:01 over object any"));
}

// A row that cannot be stored undoes the rows before it, answers false and logs no row as added.
TEST_F(StoreTest, AFailedActionRowStoresNoneOfTheRows) {
  // The trigger makes the database itself refuse the second of three rows, after the first has
  // gone in without error.
  ASSERT_TRUE(keeper->Database()->Execute(
      "CREATE TRIGGER refuse BEFORE INSERT ON \"ActionsPerformedTable\" WHEN NEW.\"action_name\" = 'broken' "
      "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
  EXPECT_FALSE(keeper->InsertActionPerformed({{"feed", 1}, {"broken", 1}, {"feed", 2}}));
  EXPECT_TRUE(keeper->ActionsPerformedList().empty());
  // A row is logged as added only when the whole list is stored; the first "feed" row was accepted
  // and then undone.
  EXPECT_FALSE(LogHas("feed added with"));
  EXPECT_TRUE(LogHas("Progress not stored: recording actions failed"));
  // The failed attempt leaves no transaction open, so the next one can begin and store its row.
  EXPECT_TRUE(keeper->InsertActionPerformed({{"feed", 1}}));
  EXPECT_EQ(keeper->ActionsPerformedList().size(), 1u);
}

}  // namespace
