/*
 * Opens progress databases under different app versions and checks which rows survive an update, a
 * restart or a damaged file. OpenAs stands for one app start: it passes the running version, the
 * version remembered from before and the shipped rows, and reports whether the running version
 * should now count as stored. PlayVersion1 leaves a played 1.0.0 file behind, and
 * ExpectVersion1Progress looks for that play in whichever database is opened next. A database
 * closes when its pointer goes away, so the tests scope each one to end before its file is damaged
 * or opened again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "engine/database/Database.h"
#include "engine/platform/FileSystem.h"
#include "game/progression/ActionsPerformedTable.h"
#include "game/progression/MiniGamesScoreTable.h"
#include "game/progression/ProgressDatabase.h"
#include "game/progression/QuestTable.h"
#include "game/progression/RewardObjectTable.h"
#include "game/progression/UserTable.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

namespace fs = std::filesystem;
using namespace _Brindlewood::Database;
using engine::database::Database;

// The next version ships one quest and one reward object more, and a richer starting player.
const char* kNextShipped = R"({
 "UserTable": [{"name": "Tovik", "experience": 0, "coins": 500, "last_save": "02/02/2025 00:00:00"}],
 "QuestTable": [
  {"action_id": 1, "action_name": "earn_coins", "to_perform_on": "", "repetitions": 100, "display": "Earn 100 coins", "rewardObject": "r1"},
  {"action_id": 2, "action_name": "feed", "to_perform_on": "", "repetitions": 2, "display": "Feed twice", "rewardObject": "r2"},
  {"action_id": 7, "action_name": "feed", "to_perform_on": "", "repetitions": 9, "display": "New quest", "rewardObject": "r7"}
 ],
 "RewardObjectTable": [
  {"guid": "teddy", "spinWheelSpriteGUID": "teddy-sprite"},
  {"guid": "kite", "spinWheelSpriteGUID": "kite-sprite"},
  {"guid": "yoyo", "spinWheelSpriteGUID": "yoyo-sprite"}
 ]
})";

// The temporary stream is closed at the end of the statement, so the new bytes are in the file
// before the next open.
void Overwrite(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

class ProgressDatabaseTest : public testing_support::WorldTest {
 protected:
  fs::path Folder() { return world().Files().DataRoot(); }
  fs::path FileOf(const std::string& version) { return Folder() / ProgressDatabase::FileName(version); }

  // An empty stored version stands for a start with no version remembered. The flag begins as
  // false, so a true result can only come from Open; it is copied out only when the caller asks
  // for it.
  std::unique_ptr<Database> OpenAs(const std::string& version, const std::string& stored, const char* shipped,
                                   bool* stores = nullptr) {
    bool versionStored = false;
    auto db = ProgressDatabase::Open({Folder(), version, stored, shipped}, log(), versionStored);
    if (stores) *stores = versionStored;
    return db;
  }

  // The player of version 1.0.0 earned, fed, played, claimed a quest and won a reward.
  void PlayVersion1() {
    // The database closes when this helper returns. A failed ASSERT here leaves only the helper,
    // so the calling test would still go on.
    auto db = OpenAs("1.0.0", "", progress_test::kShipped);
    ASSERT_TRUE(db);
    UserTable player = db->Query<UserTable>().front();
    // The shipped player has 5 coins, so 345 later tells a kept row from a freshly shipped one.
    player.coins = 345;
    player.experience = 222;
    ASSERT_TRUE(db->Update(player));
    // The three rows hold the same values on purpose: carrying them over must keep repeats and not
    // merge them into one.
    for (int i = 0; i < 3; ++i) {
      ActionsPerformedTable row("feed", 1, "03/07/2024 09:05:01");
      ASSERT_TRUE(db->Insert(row));
    }
    MiniGamesScoreTable score{"Balloons", 77};
    ASSERT_TRUE(db->Insert(score));
    QuestTable quest = db->Query<QuestTable>().front();
    quest.isCompleted = true;
    ASSERT_TRUE(db->Update(quest));
    RewardObjectTable kite = db->Query<RewardObjectTable>("\"guid\" = ?", {std::string("kite")}).front();
    kite.isRewarded = kite.isShown = true;
    ASSERT_TRUE(db->Update(kite));
  }

  void ExpectVersion1Progress(Database& db) {
    const auto users = db.Query<UserTable>();
    // Exactly one user may exist, so the carried player has to replace the shipped one and not
    // stand beside it.
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0].coins, 345);
    EXPECT_EQ(users[0].experience, 222);
    EXPECT_EQ(db.Query<ActionsPerformedTable>("\"action_name\" = ?", {std::string("feed")}).size(), 3u);
    const auto scores = db.Query<MiniGamesScoreTable>();
    ASSERT_EQ(scores.size(), 1u);
    EXPECT_EQ(scores[0].score, 77);
  }
};

TEST_F(ProgressDatabaseTest, ANewVersionKeepsThePlayersRowsAndBringsTheNewShippedOnes) {
  PlayVersion1();
  bool stores = false;
  auto db = OpenAs("1.1.0", "1.0.0", kNextShipped, &stores);
  ASSERT_TRUE(db);
  EXPECT_TRUE(stores);
  EXPECT_TRUE(LogHas("App version NOT matched"));
  EXPECT_EQ(db->File().filename(), "GameDatabase_1.1.0.bytes");
  ExpectVersion1Progress(*db);

  const auto quests = db->Query<QuestTable>();
  // The 1.0.0 file held five quests and the new data has three, so the list follows the new
  // shipped rows. From the player's old rows only the completed state is seen to carry over.
  ASSERT_EQ(quests.size(), 3u);
  EXPECT_TRUE(quests[0].isCompleted);   // claimed before the update
  EXPECT_FALSE(quests[1].isCompleted);
  EXPECT_EQ(quests[2].display, "New quest");
  const auto rewards = db->Query<RewardObjectTable>();
  ASSERT_EQ(rewards.size(), 3u);
  EXPECT_FALSE(rewards[0].isRewarded);
  EXPECT_TRUE(rewards[1].isRewarded && rewards[1].isShown);  // the kite
  EXPECT_EQ(rewards[2].guid, "yoyo");
  EXPECT_EQ(db->UserVersion(), ProgressDatabase::SchemaVersion);
}

TEST_F(ProgressDatabaseTest, TheSameVersionOpensItsOwnFile) {
  PlayVersion1();
  // The newer shipped rows are passed in deliberately; finding five quests below shows that they
  // were not brought in when the versions match.
  auto db = OpenAs("1.0.0", "1.0.0", kNextShipped);
  ASSERT_TRUE(db);
  EXPECT_TRUE(LogHas("App version MATCHED"));
  ExpectVersion1Progress(*db);
  EXPECT_EQ(db->Query<QuestTable>().size(), 5u);  // still the rows version 1.0.0 shipped
}

TEST_F(ProgressDatabaseTest, AFirstStartBuildsTheShippedDatabase) {
  bool stores = false;
  auto db = OpenAs("1.0.0", "", progress_test::kShipped, &stores);
  ASSERT_TRUE(db);
  EXPECT_TRUE(stores);
  EXPECT_EQ(db->Query<UserTable>().front().coins, 5);
  EXPECT_EQ(db->Query<QuestTable>().size(), 5u);
  EXPECT_EQ(db->Query<RewardObjectTable>().size(), 3u);
}

// The previous version's file cannot be read: it is set aside once, the version is stored, and
// what the player earns in this version survives every later start.
TEST_F(ProgressDatabaseTest, AnUnreadablePreviousFileIsSetAsideOnceAndTheNewProgressStays) {
  PlayVersion1();
  // These bytes are no database at all, so nothing can be carried over and the new version starts
  // from its shipped rows.
  Overwrite(FileOf("1.0.0"), std::string(5000, 'x'));
  bool stores = false;
  {
    auto db = OpenAs("1.1.0", "1.0.0", kNextShipped, &stores);
    ASSERT_TRUE(db);
    EXPECT_TRUE(stores);
    // The change is made inside the block, so the file is closed before the later starts open it
    // again.
    UserTable player = db->Query<UserTable>().front();
    player.coins = 999;
    ASSERT_TRUE(db->Update(player));
  }
  EXPECT_TRUE(fs::exists(Folder() / "GameDatabase_1.0.0.bytes.corrupt"));
  EXPECT_FALSE(fs::exists(FileOf("1.0.0")));
  for (int start = 0; start < 2; ++start) {
    // Each start uses the flag from the one before, as an app would that remembers its version
    // only when told to. The 999 coins must survive whichever version is passed.
    auto db = OpenAs("1.1.0", stores ? "1.1.0" : "1.0.0", kNextShipped, &stores);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->Query<UserTable>().front().coins, 999) << "start " << start;
  }
  EXPECT_FALSE(LogHas("replaced by the shipped one"));
  // A second numbered copy would mean that a later start had set a file aside again.
  EXPECT_FALSE(fs::exists(Folder() / "GameDatabase_1.0.0.bytes.corrupt.2"));
}

// The version was not stored (an older run) while this version's file already holds the
// player's rows: that file is never replaced by the shipped one.
TEST_F(ProgressDatabaseTest, ACurrentFileWithThePlayersRowsIsNeverReplaced) {
  PlayVersion1();
  {
    auto db = OpenAs("1.1.0", "", kNextShipped);
    ASSERT_TRUE(db);
    UserTable player = db->Query<UserTable>().front();
    player.coins = 999;
    ASSERT_TRUE(db->Update(player));
  }
  // Only the previous version's file is ruined. The current file, with its 999 coins, must win
  // even though the stored version still points to the old one.
  Overwrite(FileOf("1.0.0"), std::string(5000, 'x'));
  auto db = OpenAs("1.1.0", "1.0.0", kNextShipped);
  ASSERT_TRUE(db);
  EXPECT_EQ(db->Query<UserTable>().front().coins, 999);
}

// Both files readable (the version was not stored): the previous one's rows are carried and the
// current one is kept beside rather than overwritten.
TEST_F(ProgressDatabaseTest, ACarryOverACurrentFileKeepsThatFileBeside) {
  PlayVersion1();
  { ASSERT_TRUE(OpenAs("1.1.0", "", kNextShipped)); }
  auto db = OpenAs("1.1.0", "1.0.0", kNextShipped);
  ASSERT_TRUE(db);
  // Here the previous file is readable, so its 345 coins take the place of the shipped player in
  // the first 1.1.0 file, which is renamed with ".old" and not lost.
  ExpectVersion1Progress(*db);
  EXPECT_TRUE(fs::exists(Folder() / "GameDatabase_1.1.0.bytes.old"));
}

// Damaged files of the current version: each is set aside, and what it still holds is kept.
struct DamageCase {
  const char* name;
  // This is a plain function pointer, so a case can use only lambdas that capture nothing.
  void (*damage)(const fs::path& file);
  int coins;    // the player's 345 when the user row could be read, else the shipped 5
  size_t feeds;  // of the three actions recorded
};
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class DamagedFile : public ProgressDatabaseTest, public testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedFile, IsSetAsideAndWhatCanBeReadIsRecovered) {
  const DamageCase& c = GetParam();
  PlayVersion1();
  c.damage(FileOf("1.0.0"));
  // Running and stored version are equal, so the damaged file is the very one this start has to
  // open. The five quests come back in each case, whatever the damage.
  auto db = OpenAs("1.0.0", "1.0.0", progress_test::kShipped);
  ASSERT_TRUE(db);
  EXPECT_TRUE(fs::exists(Folder() / "GameDatabase_1.0.0.bytes.corrupt"));
  EXPECT_TRUE(LogHas("set aside as GameDatabase_1.0.0.bytes.corrupt"));
  EXPECT_EQ(db->UserVersion(), ProgressDatabase::SchemaVersion);
  EXPECT_EQ(db->Query<QuestTable>().size(), 5u);
  EXPECT_EQ(db->Query<UserTable>().front().coins, c.coins);
  EXPECT_EQ(db->Query<ActionsPerformedTable>().size(), c.feeds);
}

INSTANTIATE_TEST_SUITE_P(
    Store, DamagedFile,
    testing::Values(
        DamageCase{"Garbage", [](const fs::path& f) { Overwrite(f, std::string(5000, 'x')); }, 5, 0},
        DamageCase{"Truncated",
                   [](const fs::path& f) {
                     std::ifstream in(f, std::ios::binary);
                     std::string bytes((std::istreambuf_iterator<char>(in)), {});
                     // Only the first 1000 bytes are kept, too few for any row to be recovered:
                     // the player falls back to the shipped 5 coins and no actions remain.
                     Overwrite(f, bytes.substr(0, 1000));
                   },
                   5, 0},
        DamageCase{"OlderSchema",
                   [](const fs::path& f) {
                     // A separate log keeps the messages of this preparation out of the one that
                     // LogHas searches.
                     engine::Log quiet;
                     auto db = Database::Open(f, Database::Mode::ReadWrite, quiet);
                     // The file stays readable but has an older schema number and lacks a column.
                     // The remaining columns can still be read, so the 345 coins and all three
                     // actions are expected back.
                     db->SetUserVersion(0);
                     db->Execute("ALTER TABLE \"UserTable\" DROP COLUMN \"last_save\"");
                   },
                   345, 3},
        DamageCase{"NoPlayerRow",
                   [](const fs::path& f) {
                     engine::Log quiet;
                     auto db = Database::Open(f, Database::Mode::ReadWrite, quiet);
                     // With the user row gone the player comes from the shipped data with 5 coins,
                     // while the three actions in their own table are kept. Recovery therefore
                     // works table by table.
                     db->Execute("DELETE FROM \"UserTable\"");
                   },
                   5, 3}),
    [](const testing::TestParamInfo<DamageCase>& info) { return info.param.name; });

TEST_F(ProgressDatabaseTest, BadShippedRowsStillGiveAWorkingDatabase) {
  // Three kinds of bad input are mixed: a table that is text and not a list, a field of the wrong
  // type, and a row that is a bare number. The first still yields one player, the second a quest
  // with repetitions 1, and the third no row, which leaves a single quest.
  auto db = OpenAs("1.0.0", "", R"({"UserTable": "nope", "QuestTable": [{"repetitions": "ten"}, 5]})");
  ASSERT_TRUE(db);
  EXPECT_EQ(db->Query<UserTable>().size(), 1u);
  ASSERT_EQ(db->Query<QuestTable>().size(), 1u);
  EXPECT_EQ(db->Query<QuestTable>().front().repetitions, 1);
  EXPECT_TRUE(LogHas("'repetitions' should be a whole number"));
}

}  // namespace
