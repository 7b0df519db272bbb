/*
 * Exercises the typed database layer on real files under the test world's data root. Pet describes
 * its own table through TableName and VisitColumns, and CreateTable, Insert, Update and Query work
 * from that description. The tests cover round trips, bound values, nested transactions, tables
 * with fewer columns, unreadable files and locks between two connections. Failures come back as
 * false or null, with the reason in LastError or the log.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/database/Database.h"
#include "engine/platform/FileSystem.h"
#include "support/TestWorld.h"

namespace {

using engine::database::Database;

struct Pet {
  static constexpr const char* TableName = "Pet";
  int id = 0;
  std::string name;
  int legs = 4;
  bool fed = false;
  std::optional<std::string> owner;

  // One list serves both ways: the members are handed over themselves, so a query can fill them
  // and Insert can write the new id back.
  void VisitColumns(engine::database::ColumnVisitor& v) {
    v.Column("id", id, engine::database::PrimaryKey | engine::database::AutoIncrement);
    v.Column("name", name, engine::database::Unique);
    v.Column("legs", legs);
    v.Column("fed", fed);
    v.Column("owner", owner);
  }
};

Pet Named(std::string name, int legs = 4) {
  Pet pet;
  pet.name = std::move(name);
  pet.legs = legs;
  return pet;
}

class DatabaseTest : public testing_support::WorldTest {
 protected:
  std::filesystem::path File(const char* name) { return world().Files().DataRoot() / name; }
  std::unique_ptr<Database> OpenDb(const char* name = "pets.db") {
    return Database::Open(File(name), Database::Mode::ReadWrite, log());
  }
};

TEST_F(DatabaseTest, RowsRoundTripThroughTheirColumnsInTableOrder) {
  auto db = OpenDb();
  ASSERT_TRUE(db);
  ASSERT_TRUE(db->CreateTable<Pet>());
  Pet cat = Named("Cat");
  cat.fed = true;
  cat.owner = "Tovik";
  Pet bird = Named("Bird", 2);
  ASSERT_TRUE(db->Insert(cat));
  ASSERT_TRUE(db->Insert(bird));
  EXPECT_EQ(cat.id, 1);  // numbered by the database and written back
  EXPECT_EQ(bird.id, 2);

  bird.fed = true;
  bird.owner = "Mina";
  EXPECT_TRUE(db->Update(bird));
  Pet ghost = Named("Ghost");
  ghost.id = 99;
  EXPECT_FALSE(db->Update(ghost));  // no row has that key

  const std::vector<Pet> rows = db->Query<Pet>();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "Cat");
  EXPECT_TRUE(rows[0].fed);
  EXPECT_EQ(rows[0].owner, "Tovik");
  EXPECT_EQ(rows[1].legs, 2);
  EXPECT_TRUE(rows[1].fed);
  EXPECT_EQ(rows[1].owner, "Mina");

  // The text is the condition on the rows, and the listed values fill its question marks in order.
  const auto twoLegged = db->Query<Pet>("\"legs\" = ?", {int64_t{2}});
  ASSERT_EQ(twoLegged.size(), 1u);
  EXPECT_EQ(twoLegged[0].name, "Bird");
  // Cat was inserted with an owner and Bird got one by Update, so no row has a null owner.
  EXPECT_EQ(db->Query<Pet>("\"owner\" IS NULL").size(), 0u);
}

TEST_F(DatabaseTest, ValuesAreBoundNeverSpliced) {
  auto db = OpenDb();
  ASSERT_TRUE(db->CreateTable<Pet>());
  // Pasted into the statement, the quote would end the string and the rest would run as SQL. As a
  // bound value it must come back unchanged, with the table still there.
  const std::string hostile = "x'); DROP TABLE \"Pet\"; --";
  Pet pet = Named(hostile);
  ASSERT_TRUE(db->Insert(pet));
  const auto found = db->Query<Pet>("\"name\" = ?", {hostile});
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(found[0].name, hostile);
  EXPECT_TRUE(db->HasTable("Pet"));
}

TEST_F(DatabaseTest, AFailedStatementIsReportedAndTheTransactionRollsBack) {
  auto db = OpenDb();
  ASSERT_TRUE(db->CreateTable<Pet>());
  {
    Database::Transaction outer(*db);
    Pet a = Named("Cat");
    ASSERT_TRUE(db->Insert(a));
    {
      Database::Transaction inner(*db);
      Pet twin = Named("Cat");  // the name is unique
      EXPECT_FALSE(db->Insert(twin));
      // The failed insert spoils the inner transaction, and through it the outer one, so neither
      // can commit.
      EXPECT_FALSE(inner.Commit());
    }
    EXPECT_FALSE(outer.Commit());
  }
  // The first Cat went in without error, yet it is gone too: the rollback covers the whole outer
  // transaction.
  EXPECT_TRUE(db->Query<Pet>().empty());
  EXPECT_FALSE(db->LastError().empty());
  EXPECT_TRUE(LogHas("failed"));

  {
    Database::Transaction abandoned(*db);
    Pet b = Named("Dog");
    db->Insert(b);
  }  // no commit: nothing stays
  EXPECT_TRUE(db->Query<Pet>().empty());
}

TEST_F(DatabaseTest, ATableOfAnOlderShapeReadsWithTheDefaultsOfMissingColumns) {
  auto db = OpenDb();
  // The table is made by hand without legs, fed and owner; the row read from it keeps Pet's
  // initial values there, such as 4 legs.
  ASSERT_TRUE(db->Execute("CREATE TABLE \"Pet\" (\"id\" INTEGER PRIMARY KEY, \"name\" TEXT)"));
  ASSERT_TRUE(db->Run("INSERT INTO \"Pet\" (\"name\") VALUES (?)", {std::string("Cow")}));
  const auto rows = db->Query<Pet>();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].name, "Cow");
  EXPECT_EQ(rows[0].legs, 4);
  EXPECT_FALSE(rows[0].owner.has_value());
}

TEST_F(DatabaseTest, AFileThatIsNoDatabaseDoesNotOpen) {
  // The stream is a temporary, so the file is written and closed at the end of this statement,
  // before Open reads it.
  std::ofstream(File("junk.db"), std::ios::binary) << "this is not a database, only some text of a saved game";
  EXPECT_EQ(Database::Open(File("junk.db"), Database::Mode::ReadWrite, log()), nullptr);
  EXPECT_TRUE(LogHas("cannot open"));
}

TEST_F(DatabaseTest, AWriteWhileAnotherConnectionHoldsTheLockFailsCleanly) {
  auto db = OpenDb();
  ASSERT_TRUE(db->UseWriteAheadLog());
  ASSERT_TRUE(db->CreateTable<Pet>());
  // Both calls use the default name, so these are two connections to one file.
  auto other = OpenDb();
  ASSERT_TRUE(other);
  // Beginning a transaction already takes the write lock, so the second one can't begin while this
  // one lives. Both are declared after the databases and thus end before them.
  Database::Transaction lock(*other);
  ASSERT_TRUE(lock.Began());
  Database::Transaction mine(*db);
  EXPECT_FALSE(mine.Began());
  Pet pet = Named("Cat");
  EXPECT_FALSE(db->Insert(pet));
  EXPECT_NE(db->LastError().find("locked"), std::string::npos);
}

}  // namespace
