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
  FileSystem fs{temp.Path() / "data", temp.Path() / "content", log};
};

TEST_F(FileSystemTest, AtomicWriteReplacesWholeFileAndLeavesNoTempFiles) {
  const auto file = fs.DataRoot() / "saves" / "slot.json";
  ASSERT_TRUE(fs.WriteAllText(file, "first version, rather long"));
  ASSERT_TRUE(fs.WriteAllText(file, "second"));
  EXPECT_EQ(fs.ReadAllText(file), "second");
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
  std::filesystem::create_directories(dir / "inner");
  EXPECT_FALSE(fs.WriteAllText(dir, "x"));
  EXPECT_EQ(fs.List(fs.DataRoot()), std::vector<std::filesystem::path>{dir});
  EXPECT_FALSE(fs.Delete(dir));
  EXPECT_TRUE(fs.Delete(fs.DataRoot() / "never-there"));
  EXPECT_TRUE(fs.DeleteDirectory(dir));
  EXPECT_FALSE(fs.Exists(dir));
  EXPECT_TRUE(fs.List(dir).empty());
}

TEST_F(FileSystemTest, ResolveInsideRefusesNamesThatLeaveTheRoot) {
  const auto root = fs.DataRoot();
  struct Case {
    const char* name;
    bool accepted;
  };
  const Case cases[] = {
      {"", false},           {"/etc/passwd", false}, {"../x", false},  {"a/../../x", false},
      {"a/../b", false},     {"..", false},          {".", false},     {"a/..", false},
      {"a/./b", true},       {"save.json", true},    {"a/b/c.txt", true}, {"...", true},
  };
  for (const auto& c : cases) {
    log.Clear();
    auto resolved = fs.ResolveInside(root, c.name);
    EXPECT_EQ(resolved.has_value(), c.accepted) << '"' << c.name << '"';
    if (!c.accepted) {
      EXPECT_TRUE(log.Contains(std::string("\"") + c.name + "\"")) << c.name;
    }
  }
  EXPECT_EQ(fs.ResolveInside(root, "a/./b"), (root / "a" / "b").lexically_normal());
  EXPECT_FALSE(fs.ResolveInside(root, std::string_view("a\0b", 3)).has_value());
}

}  // namespace
}  // namespace engine
