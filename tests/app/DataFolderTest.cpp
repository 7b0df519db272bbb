/*
 * Checks how the default data folder is chosen from two optional paths, and how an output file
 * name is resolved against a data folder or refused with an error text.
 */
#include <gtest/gtest.h>

#include "app/lib/DataFolder.h"

using runner::DefaultDataFolder;
using runner::ResolveOutputFile;

namespace {

TEST(DataFolderTest, DefaultFollowsXdgThenHome) {
  EXPECT_EQ(DefaultDataFolder("/x/data", "/home/u"), "/x/data/tovik-world");
  EXPECT_EQ(DefaultDataFolder("", "/home/u"), "/home/u/.local/share/tovik-world");
  // A relative first path counts as unset, just like an empty or null one, so the home path
  // decides.
  EXPECT_EQ(DefaultDataFolder("relative/data", "/home/u"), "/home/u/.local/share/tovik-world");
  EXPECT_EQ(DefaultDataFolder(nullptr, "/home/u"), "/home/u/.local/share/tovik-world");
  EXPECT_TRUE(DefaultDataFolder(nullptr, nullptr).empty());
}

TEST(DataFolderTest, OutputFilesStayInTheDataFolderUnlessAbsolute) {
  std::string error;
  EXPECT_EQ(ResolveOutputFile("/data", "shot.png", error), "/data/shot.png");
  EXPECT_EQ(ResolveOutputFile("/data", "runs/./a/state.json", error), "/data/runs/a/state.json");
  EXPECT_EQ(ResolveOutputFile("/data", "/tmp/state.json", error), "/tmp/state.json");
  // Even an absolute path is refused once it contains '..'. The error is cleared each round so
  // that an earlier text cannot satisfy the check.
  for (const char* bad : {"", "../x.png", "a/../../x.png", "/tmp/../etc/x", "dir/", "."}) {
    SCOPED_TRACE(bad);
    error.clear();
    EXPECT_FALSE(ResolveOutputFile("/data", bad, error));
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
