/*
 * Exercises FileSystem on a real temporary folder: whole-file writes, failures reported by return
 * value and log, the clean-up of leftover temporary files, free names and the check that a name
 * stays inside a root. Each test gets its own folder and log from the fixture, so files and
 * messages of one test cannot satisfy another.
 */
#include "engine/platform/FileSystem.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "TempFolder.h"

namespace engine {
namespace {

class FileSystemTest : public ::testing::Test {
 protected:
  test::TempFolder temp;
  Log log;
  // Built from temp and log, so it has to be declared after both: members are initialised in
  // declaration order.
  FileSystem fs{temp.Path() / "data", temp.Path() / "content", log};
};

TEST_F(FileSystemTest, AtomicWriteReplacesWholeFileAndLeavesNoTempFiles) {
  const auto file = fs.DataRoot() / "saves" / "slot.json";
  ASSERT_TRUE(fs.WriteAllText(file, "first version, rather long"));
  ASSERT_TRUE(fs.WriteAllText(file, "second"));
  EXPECT_EQ(fs.ReadAllText(file), "second");
  // The folder holding just the target shows that neither write left a temporary file beside it.
  EXPECT_EQ(fs.List(file.parent_path()), std::vector<std::filesystem::path>{file});

  const std::vector<uint8_t> bytes{0, 1, 2, 255};
  ASSERT_TRUE(fs.WriteAllBytes(fs.DataRoot() / "b.bin", bytes));
  EXPECT_EQ(fs.ReadAllBytes(fs.DataRoot() / "b.bin"), bytes);
}

TEST_F(FileSystemTest, FailuresAreLoggedNotThrown) {
  EXPECT_EQ(fs.ReadAllText(fs.DataRoot() / "missing.txt"), std::nullopt);
  EXPECT_TRUE(log.Contains("missing.txt"));
  // A folder in the way of the target: the write fails and the temporary file is cleaned up.
  const auto dir = fs.DataRoot() / "folder";
  // The inner folder makes the target non-empty, so Delete must refuse it while DeleteDirectory
  // removes it with its content.
  std::filesystem::create_directories(dir / "inner");
  EXPECT_FALSE(fs.WriteAllText(dir, "x"));
  EXPECT_EQ(fs.List(fs.DataRoot()), std::vector<std::filesystem::path>{dir});
  EXPECT_FALSE(fs.Delete(dir));
  // Deleting something that does not exist counts as success.
  EXPECT_TRUE(fs.Delete(fs.DataRoot() / "never-there"));
  EXPECT_TRUE(fs.DeleteDirectory(dir));
  EXPECT_FALSE(fs.Exists(dir));
  EXPECT_TRUE(fs.List(dir).empty());
}

// What writes cut off before their rename leave behind goes; everything else stays, the written
// files themselves included.
TEST_F(FileSystemTest, LeftoversOfCutOffWritesAreRemoved) {
  const auto root = fs.DataRoot();
  ASSERT_TRUE(fs.WriteAllText(root / "preferences.json", "{}"));
  ASSERT_TRUE(fs.WriteAllText(root / "Storage" / "Room.json", "{}"));
  // A leftover is a file name followed by .tmp- and hex digits.
  const std::vector<std::filesystem::path> leftovers = {
      root / "preferences.json.tmp-1f3a", root / "Storage" / "Room.json.tmp-c0ffee",
      root / "Storage" / "CharacterBehaviour" / "0a1b.tmp-7"};
  // Each of these misses one part of that pattern: digits that are hex, any digits at all, a name
  // in front, or the .tmp- mark itself.
  const std::vector<std::filesystem::path> kept = {
      root / "notes.tmp-later", root / "Storage" / "Room.json.tmp-", root / "Storage" / ".tmp-1",
      root / "Storage" / "Room.json.unreadable"};
  for (const auto& file : leftovers) ASSERT_TRUE(fs.WriteAllText(file, "half"));
  for (const auto& file : kept) ASSERT_TRUE(fs.WriteAllText(file, "mine"));

  // Without recursion only Room.json.tmp-c0ffee is found; the recursive pass below then finds the
  // other two.
  EXPECT_EQ(fs.RemoveStaleTemporaries(root / "Storage", false), 1);
  EXPECT_TRUE(fs.Exists(leftovers[2])) << "sub-folders are left unless asked";
  EXPECT_EQ(fs.RemoveStaleTemporaries(root, true), 2);
  for (const auto& file : leftovers) EXPECT_FALSE(fs.Exists(file)) << file;
  for (const auto& file : kept) EXPECT_TRUE(fs.Exists(file)) << file;
  EXPECT_EQ(fs.ReadAllText(root / "Storage" / "Room.json"), "{}");
  EXPECT_TRUE(log.Contains("Room.json.tmp-c0ffee"));
}

TEST_F(FileSystemTest, FreeNumberedNameNeverTakesAnExistingName) {
  const auto base = fs.DataRoot() / "Room.json.unreadable";
  EXPECT_EQ(fs.FreeNumberedName(base), base);
  ASSERT_TRUE(fs.WriteAllText(base, "1"));
  // The base name counts as the first, so numbering starts at 2.
  EXPECT_EQ(fs.FreeNumberedName(base).filename(), "Room.json.unreadable.2");
  ASSERT_TRUE(fs.WriteAllText(fs.DataRoot() / "Room.json.unreadable.2", "2"));
  EXPECT_EQ(fs.FreeNumberedName(base).filename(), "Room.json.unreadable.3");
}

TEST_F(FileSystemTest, ResolveInsideRefusesNamesThatLeaveTheRoot) {
  const auto root = fs.DataRoot();
  struct Case {
    const char* name;
    bool accepted;
  };
  // A .. part is refused even where the path would stay inside, as in a/../b, and so are names
  // that mean the root itself. Three dots are an ordinary name.
  const Case cases[] = {
      {"", false},           {"/etc/passwd", false}, {"../x", false},  {"a/../../x", false},
      {"a/../b", false},     {"..", false},          {".", false},     {"a/..", false},
      {"a/./b", true},       {"save.json", true},    {"a/b/c.txt", true}, {"...", true},
  };
  for (const auto& c : cases) {
    // Cleared for each case so that an earlier refusal cannot satisfy the log check.
    log.Clear();
    auto resolved = fs.ResolveInside(root, c.name);
    EXPECT_EQ(resolved.has_value(), c.accepted) << '"' << c.name << '"';
    if (!c.accepted) {
      EXPECT_TRUE(log.Contains(std::string("\"") + c.name + "\"")) << c.name;
    }
  }
  EXPECT_EQ(fs.ResolveInside(root, "a/./b"), (root / "a" / "b").lexically_normal());
  // The explicit length 3 keeps the NUL and the b after it; a plain literal would end at a.
  EXPECT_FALSE(fs.ResolveInside(root, std::string_view("a\0b", 3)).has_value());
}

}  // namespace
}  // namespace engine
