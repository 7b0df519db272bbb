/*
 * Checks the static file store, which resolves names against a writable folder and, depending on
 * the call, falls back to text resources or to a read-only folder. Files are mostly planted with
 * Put and inspected with std::filesystem, so a store call is judged by the disk and not only by
 * another store call. The store follows the current world: a new world brings back the default
 * root, and the tests about a moved root or a restart depend on that. Failures are reported by
 * return value and log, not by exceptions.
 */
#include "game/core/storage/StorageManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/TempFolder.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class StorageManagerTest : public testing_support::WorldTest {
 protected:
  // Only names the folder and does not create it. The tests on an empty or missing store rely on
  // nothing being there until Put or a write makes it.
  fs::path Root() const { return world_->Files().DataRoot() / "Storage"; }
  void Put(const std::string& relative, const std::string& bytes) {
    fs::create_directories((Root() / relative).parent_path());
    std::ofstream(Root() / relative, std::ios::binary) << bytes;
  }
};

TEST_F(StorageManagerTest, RootsAreTheDataAndContentFoldersStorage) {
  EXPECT_EQ(StorageManager::ExternalLocation(), world().Files().DataRoot().generic_string() + "/Storage/");
  EXPECT_EQ(StorageManager::InternalLocation(), std::string(TOVIK_TEST_CONTENT) + "/Storage/");
  // A prefix for resource names, not a folder on disk, hence no leading root.
  EXPECT_EQ(StorageManager::ResourcesLocation(), "Storage/");
}

TEST_F(StorageManagerTest, ReadNowFallsBackToResourcesThenToTheExactDefault) {
  Put("storage_res.txt", "writable wins");
  struct Case {
    const char* file;
    const char* expected;
  } cases[] = {
      {"nowhere.json", "the default"},        // neither root: the default as given
      {"storage_a/b.json", "resource b"},     // resource Storage/storage_a/b
      {"storage_res.txt", "writable wins"},   // writable file before the resource
      {"storage_internal.json", "the default"},  // the read-only root is not consulted here
  };
  for (const auto& c : cases) EXPECT_EQ(StorageManager::ReadNow(c.file, "the default"), c.expected) << c.file;
  EXPECT_EQ(StorageManager::ReadNow("nowhere.json", ""), "");
  // With no default given, a missing file gives nullopt, which a caller can tell apart from an
  // empty file.
  EXPECT_EQ(StorageManager::ReadNow("nowhere.json", std::nullopt), std::nullopt);
}

TEST_F(StorageManagerTest, EmptyFileReadsAsEmptyTextNotTheDefault) {
  Put("empty.json", "");
  EXPECT_EQ(StorageManager::ReadNow("empty.json", "{}"), "");
  EXPECT_EQ(StorageManager::ReadNow("empty.json", std::nullopt), std::optional<std::string>(""));
}

TEST_F(StorageManagerTest, TextIsDecodedByItsByteOrderMark) {
  Put("utf8.json", "\xEF\xBB\xBF{\"a\":1}");
  // The length is given because the text holds zero bytes, at which a plain literal would be cut
  // off. Two bytes of mark and five two-byte characters make 12; the pair E9 00 is one character
  // and comes out as the two UTF-8 bytes C3 A9.
  Put("utf16le.json", std::string("\xFF\xFE{\0\"\0\xE9\0\"\0}\0", 12));
  Put("utf16be.json", std::string("\xFE\xFF\0{\0}", 6));
  // Without a mark the bytes are taken as UTF-8 and come back unchanged.
  Put("plain.json", "caf\xC3\xA9");
  EXPECT_EQ(StorageManager::ReadNow("utf8.json", ""), "{\"a\":1}");
  EXPECT_EQ(StorageManager::ReadNow("utf16le.json", ""), "{\"\xC3\xA9\"}");
  EXPECT_EQ(StorageManager::ReadNow("utf16be.json", ""), "{}");
  EXPECT_EQ(StorageManager::ReadNow("plain.json", ""), "caf\xC3\xA9");
}

TEST_F(StorageManagerTest, WritesTextAndBytesIntoNewFoldersAndReplacesWholeFiles) {
  ASSERT_TRUE(StorageManager::Write("CharacterBehaviour/abc", "a rather long first text"));
  // The second text is shorter on purpose: writing over the old file in place would leave the tail
  // of the first text behind it.
  ASSERT_TRUE(StorageManager::Write("CharacterBehaviour/abc", "short"));
  EXPECT_EQ(StorageManager::ReadNow("CharacterBehaviour/abc", ""), "short");
  EXPECT_EQ(world().Files().List(Root() / "CharacterBehaviour").size(), 1u);  // no temporary left behind

  // The zero and the 255 would not survive handling as text, so they show that bytes are stored
  // and read back untouched.
  const std::vector<uint8_t> png{0x89, 'P', 'N', 'G', 0, 255};
  ASSERT_TRUE(StorageManager::Write("photos/p.png", std::span<const uint8_t>(png)));
  EXPECT_EQ(StorageManager::ReadBytesNow("photos/p.png"), png);
  EXPECT_EQ(StorageManager::ReadBytesNow("photos/none.png"), std::nullopt);
}

TEST_F(StorageManagerTest, AFailedWriteIsLoggedAndReportedNotThrown) {
  // A folder that is not empty holds the name, so no file can take its place. The write has to
  // fail and leave the folder alone.
  fs::create_directories(Root() / "taken.json" / "inner");
  EXPECT_FALSE(StorageManager::Write("taken.json", "x"));
  EXPECT_TRUE(LogHas("taken.json"));
  EXPECT_TRUE(fs::is_directory(Root() / "taken.json"));
}

TEST_F(StorageManagerTest, NamesOutsideTheStoreAreRefused) {
  engine::test::TempFolder outside;
  const fs::path victim = outside.Path() / "victim.json";
  std::ofstream(victim) << "keep me";
  // Covers an empty name, the parent folder itself, direct climbs, absolute paths and a climb
  // hidden behind a folder: "a/../../escape.json" reduces to "../escape.json". Looking only at the
  // start of a name would let that one through.
  const std::string names[] = {"", "../escape.json", "a/../../escape.json", "..", victim.string(), "/etc/passwd"};
  for (const auto& name : names) {
    // Cleared for each name, so the refusal checked below belongs to this name and not to an
    // earlier one.
    log().Clear();
    EXPECT_FALSE(StorageManager::Write(name, "x")) << name;
    EXPECT_EQ(StorageManager::ReadNow(name, "dflt"), "dflt") << name;
    EXPECT_EQ(StorageManager::ReadBytesNow(name), std::nullopt) << name;
    EXPECT_FALSE(StorageManager::IsFileExist(name)) << name;
    EXPECT_FALSE(StorageManager::Delete(name)) << name;
    EXPECT_EQ(StorageManager::GetFullPath(name), std::nullopt) << name;
    EXPECT_TRUE(LogHas("Refused file name")) << name;
  }
  EXPECT_TRUE(fs::exists(victim));
  EXPECT_FALSE(fs::exists(world().Files().DataRoot() / "escape.json"));
  EXPECT_FALSE(fs::exists(outside.Path() / "escape.json"));
}

TEST_F(StorageManagerTest, IsFileExistAndGetFullPathSeeBothRoots) {
  Put("mine.json", "{}");
  EXPECT_TRUE(StorageManager::IsFileExist("mine.json"));
  EXPECT_TRUE(StorageManager::IsFileExist("storage_internal.json"));
  // An absolute path is accepted as long as it lies inside the root.
  EXPECT_TRUE(StorageManager::IsFileExist((Root() / "mine.json").string()));
  EXPECT_FALSE(StorageManager::IsFileExist("storage_a/b.json"));  // a text resource is no file
  EXPECT_EQ(StorageManager::GetFullPath("mine.json"), (Root() / "mine.json").generic_string());
  EXPECT_EQ(StorageManager::GetFullPath("storage_internal.json"),
            std::string(TOVIK_TEST_CONTENT) + "/Storage/storage_internal.json");
  EXPECT_EQ(StorageManager::GetFullPath("gone.json"), std::nullopt);
  // When neither root has the file, the message gives the read-only path.
  EXPECT_TRUE(LogHas(StorageManager::InternalLocation() + "gone.json Doesn't exist"));
}

TEST_F(StorageManagerTest, IsStorageEmptyCountsFilesDirectlyInTheRoot) {
  EXPECT_TRUE(StorageManager::IsStorageEmpty());
  fs::create_directories(Root() / "folder");
  Put("folder/deep.json", "{}");
  Put("one.json", "{}");
  // One file directly in the root still counts as empty, and files in sub-folders do not count at
  // all. The second file in the root is what changes the answer.
  EXPECT_TRUE(StorageManager::IsStorageEmpty());
  Put("two.json", "{}");
  EXPECT_FALSE(StorageManager::IsStorageEmpty());
}

TEST_F(StorageManagerTest, EraseEverythingLeavesSubFolders) {
  StorageManager::EraseEverything();  // no root yet: nothing happens
  Put("a.json", "1");
  Put("b.png", "2");
  Put("CharacterBehaviour/x", "3");
  StorageManager::EraseEverything();
  EXPECT_FALSE(fs::exists(Root() / "a.json"));
  EXPECT_FALSE(fs::exists(Root() / "b.png"));
  EXPECT_EQ(StorageManager::ReadNow("CharacterBehaviour/x", ""), "3");
}

TEST_F(StorageManagerTest, DeleteTakesAnAbsolutePathInsideTheRootOrARelativeOne) {
  Put("rel.json", "1");
  Put("sub/abs.json", "2");
  EXPECT_TRUE(StorageManager::Delete("rel.json"));
  EXPECT_TRUE(StorageManager::Delete((Root() / "sub/abs.json").string()));
  EXPECT_FALSE(fs::exists(Root() / "rel.json"));
  EXPECT_FALSE(fs::exists(Root() / "sub/abs.json"));
  // The file is already gone, so a repeated delete reports false.
  EXPECT_FALSE(StorageManager::Delete("rel.json"));
  EXPECT_FALSE(StorageManager::Delete("sub"));  // a folder is no file
  EXPECT_TRUE(fs::is_directory(Root() / "sub"));
}

TEST_F(StorageManagerTest, TouchPathMakesTheFoldersBeforeTheLastSlash) {
  StorageManager::TouchPath("custom_rooms/r1/room.json");
  EXPECT_TRUE(fs::is_directory(Root() / "custom_rooms/r1"));
  EXPECT_FALSE(fs::exists(Root() / "custom_rooms/r1/room.json"));
  // The last slash ends this path, so "inner" is itself made as a folder; in the call above,
  // "room.json" follows the last slash and is left out.
  StorageManager::TouchPath((Root() / "abs/inner/").string());
  EXPECT_TRUE(fs::is_directory(Root() / "abs/inner"));
  // A path that climbs out of the root creates nothing.
  StorageManager::TouchPath("../outside/x.json");
  EXPECT_FALSE(fs::exists(world().Files().DataRoot() / "outside"));
}

TEST_F(StorageManagerTest, InitMovesTheWritableRootForThisWorldOnly) {
  engine::test::TempFolder elsewhere;
  // The path is given without a trailing slash; Init adds one and creates the folder at once,
  // before anything is written.
  StorageManager::Init((elsewhere.Path() / "Moved").string());
  EXPECT_EQ(StorageManager::ExternalLocation(), (elsewhere.Path() / "Moved").string() + "/");
  EXPECT_TRUE(fs::is_directory(elsewhere.Path() / "Moved"));
  ASSERT_TRUE(StorageManager::Write("here.json", "1"));
  EXPECT_TRUE(fs::exists(elsewhere.Path() / "Moved/here.json"));
  // The moved root ends with its world: the next one starts again from the folder under its own
  // data root.
  world_.reset();
  world_ = std::make_unique<engine::World>(Options());
  EXPECT_EQ(StorageManager::ExternalLocation(), world().Files().DataRoot().generic_string() + "/Storage/");
}

TEST_F(StorageManagerTest, GetNewFileNameSkipsTakenNumbersAndNeverReusesOne) {
  // The fixture's world is dropped because each block below makes its own.
  world_.reset();
  engine::test::TempFolder data;
  auto options = Options();
  // Both worlds share this folder, which is declared outside the blocks, so the files and
  // preferences of the first are still there for the second.
  options.dataRoot = data.Path();
  {
    engine::World world(options);
    ASSERT_TRUE(StorageManager::Write("photo_1.png", "x"));
    ASSERT_TRUE(StorageManager::Write("photo_2.png", "x"));
    // Numbers 1 and 2 are on disk, so 3 is the first free one. The next call gives 4 even though
    // no file with 3 exists, because the counter moves on with each name handed out.
    EXPECT_EQ(StorageManager::GetNewFileName("photo_", ".png"), "photo_3.png");
    EXPECT_EQ(StorageManager::GetNewFileName("photo_", ".png"), "photo_4.png");  // 3 was never written
    EXPECT_EQ(world.Prefs().GetInt("lastGeneratedIndex"), 4);
  }
  {
    engine::World world(options);  // a restart: the counter comes back from the saved preferences
    EXPECT_EQ(StorageManager::GetNewFileName("photo_", ".png"), "photo_5.png");
    // The counter stands at 5 and number 6 has just been taken by hand, so the next name skips to
    // 7.
    ASSERT_TRUE(StorageManager::Write("photo_6.png", "x"));
    EXPECT_EQ(StorageManager::GetNewFileName("photo_", ".png"), "photo_7.png");
  }
}

}  // namespace
