/*
 * Drives the read operation that StorageManager::Read hands out, which carries a file name and a
 * default until it is run. It looks in the writable folder, the text resources and the read-only
 * folder, and leaves the default in place when none has the file. It can be started on a host
 * component with a callback, or awaited from another routine; both ways are covered here.
 */
#include "game/core/storage/ReadOperation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/core/storage/StorageManager.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace fs = std::filesystem;

namespace {

class ReadOperationTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The Recorder serves only as a component for routines to run on.
    host = world().CreateObject("Host")->AddComponent<testing_support::Recorder>();
  }
  // Writes to the disk directly and not through StorageManager, so a fault in writing cannot hide
  // one in reading. Binary mode keeps the bytes as given.
  void Put(const std::string& relative, const std::string& text) {
    const fs::path file = world_->Files().DataRoot() / "Storage" / relative;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Starts the read and records what the callback got.
  std::shared_ptr<ReadOperation> StartRead(const std::string& file, std::optional<std::string> def) {
    auto op = StorageManager::Read(file, std::move(def));
    // The callback is attached before Start because a local read completes inside Start. It
    // captures the fixture, which must outlive the operation.
    op->OnComplete([this](const std::optional<std::string>& text) { received.push_back(text); }).Start(*host);
    return op;
  }

  testing_support::Recorder* host = nullptr;
  // The entries are optional so that "no text at all" stays distinct from an empty text.
  std::vector<std::optional<std::string>> received;
};

TEST_F(ReadOperationTest, StartsWithTheDefaultAndIsNotComplete) {
  auto op = StorageManager::Read("x.json", "dflt");
  EXPECT_EQ(op->file, "x.json");
  EXPECT_EQ(op->data, "dflt");
  EXPECT_FALSE(op->isComplete());
}

TEST_F(ReadOperationTest, FindsEachRootInTurnAndEndsWithTheDefaultWhenNoneHasTheFile) {
  Put("mine.json", "writable");
  Put("empty.json", "");
  struct Case {
    const char* file;
    std::optional<std::string> def, expected;
  } cases[] = {
      {"mine.json", "d", "writable"},
      {"empty.json", "d", ""},                     // an empty file is text, not the default
      {"storage_a/b.json", "d", "resource b"},     // text resource
      {"storage_internal.json", "d", "internal text"},  // read-only root
      {"nowhere.json", "d", "d"},
      {"nowhere.json", std::nullopt, std::nullopt},
      {"../outside.json", "d", "d"},
  };
  for (const auto& c : cases) {
    received.clear();
    auto op = StartRead(c.file, c.def);
    // Everything is a local file: the read ends within the step that started it.
    EXPECT_TRUE(op->isComplete()) << c.file;
    EXPECT_EQ(op->data, c.expected) << c.file;
    ASSERT_EQ(received.size(), 1u) << c.file;
    EXPECT_EQ(received[0], c.expected) << c.file;
  }
}

TEST_F(ReadOperationTest, RunsToItsEndInsideAnotherRoutine) {
  Put("nested.json", "inner");
  struct Reader {
    // The operation is passed by value, so the coroutine's frame shares ownership of it across
    // each wait. The out pointer refers to a local of the test, which has to live until the
    // routine ends.
    static engine::Routine Run(std::shared_ptr<ReadOperation> op, std::string* out) {
      co_await engine::WaitNextFrame();
      co_await op->Read();
      *out = op->data.value_or("none");
    }
  };
  std::string out;
  host->StartRoutine(Reader::Run(StorageManager::Read("nested.json", "d"), &out));
  // The routine is still parked at its first wait. One step then covers both the rest of that wait
  // and the whole nested read.
  EXPECT_EQ(out, "");
  Step();
  EXPECT_EQ(out, "inner");
}

}  // namespace
