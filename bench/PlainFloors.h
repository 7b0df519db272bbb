// Floors of plain loops and the standard library: shaped after a scene's objects outside the timing,
// they never call into the engine or the game while timed.
#pragma once

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SceneObject.h"

namespace bench {

// One virtual call per object: the least a frame pass over that many objects can cost. Two kinds
// take turns, so the calls stay indirect.
class VirtualCalls {
 public:
  explicit VirtualCalls(size_t count) {
    for (size_t i = 0; i < count; ++i)
      objects_.push_back(i % 2 ? std::unique_ptr<Tickable>(std::make_unique<Ignoring>()) : std::make_unique<Counting>());
  }
  void Run() {
    for (auto& o : objects_) o->Tick();
  }

 private:
  struct Tickable {
    virtual ~Tickable() = default;
    virtual void Tick() = 0;
  };
  struct Counting : Tickable {
    int ticks = 0;
    void Tick() override { ++ticks; }
  };
  struct Ignoring : Tickable {
    void Tick() override {}
  };
  std::vector<std::unique_ptr<Tickable>> objects_;
};

// Objects following a pointer, as a held prop does each frame: one virtual call each that reads the
// pointer, takes the speed from the last place and writes the new position. The least a frame of
// that many moving props can cost.
class PointerFollowers {
 public:
  explicit PointerFollowers(size_t count) {
    for (size_t i = 0; i < count; ++i)
      objects_.push_back(i % 2 ? std::unique_ptr<Follower>(std::make_unique<Slow>()) : std::make_unique<Plain>());
  }
  void Run(float pointerX, float pointerY, float dt) {
    for (auto& o : objects_) o->Follow(pointerX, pointerY, dt);
  }

 private:
  struct Follower {
    virtual ~Follower() = default;
    virtual void Follow(float px, float py, float dt) = 0;
    float x = 0, y = 0, prevX = 0, prevY = 0;
    void Step(float px, float py, float dt, float scale) {
      float speedX = px - prevX, speedY = py - prevY;
      prevX = x;
      prevY = y;
      x += speedX * scale * dt;
      y += speedY * scale * dt;
    }
  };
  struct Plain : Follower {
    void Follow(float px, float py, float dt) override { Step(px, py, dt, 1); }
  };
  struct Slow : Follower {
    void Follow(float px, float py, float dt) override { Step(px, py, dt, 0.5f); }
  };
  std::vector<std::unique_ptr<Follower>> objects_;
};

// Poses (a position and a turn) copied from one plain array into another: the least a frame can do
// to make parts follow their bones.
class PoseCopies {
 public:
  explicit PoseCopies(size_t count) : from_(count), to_(count) {
    for (size_t i = 0; i < count; ++i) from_[i].position[0] = static_cast<float>(i);
  }
  void Run() {
    for (size_t i = 0; i < from_.size(); ++i) to_[i] = from_[i];
  }

 private:
  struct Pose {
    float position[3] = {0, 0, 0};
    float rotation[4] = {0, 0, 0, 1};
  };
  std::vector<Pose> from_, to_;
};

// The least a copy of an object tree can cost: the heap blocks the tree is made of (each object,
// each component, each name too long to sit inside its string), of the sizes malloc gave them,
// allocated again and filled from the originals by memcpy. Copy() adds one copy; Release() frees
// all copies, outside the timing.
class BlockCopies {
 public:
  explicit BlockCopies(const engine::SceneObject& root) { Measure(root); }
  ~BlockCopies() { Release(); }
  BlockCopies(const BlockCopies&) = delete;
  BlockCopies& operator=(const BlockCopies&) = delete;

  void Copy() {
    for (const Block& b : blocks_) {
      void* copy = std::malloc(b.size);
      std::memcpy(copy, b.from, b.size);
      copies_.push_back(copy);
    }
  }
  void Release() {
    for (void* c : copies_) std::free(c);
    copies_.clear();
  }
  size_t Blocks() const { return blocks_.size(); }

 private:
  struct Block {
    const void* from;
    size_t size;
  };
  void Measure(const engine::SceneObject& object) {
    Add(&object);
    if (object.Name().capacity() > 15) Add(object.Name().data());  // past the string's own room
    for (const auto& c : object.Components()) Add(c.get());
    for (int i = 0; i < object.ChildCount(); ++i) Measure(*object.Child(i));
  }
  void Add(const void* block) { blocks_.push_back({block, malloc_usable_size(const_cast<void*>(block))}); }

  std::vector<Block> blocks_;
  std::vector<void*> copies_;
};

// Replaces a file's bytes as a crash-safe save must at least: a temporary file written with stdio,
// then renamed over the file.
inline void WriteReplacing(const std::string& file, std::string_view bytes) {
  const std::string temp = file + ".tmp";
  if (FILE* out = std::fopen(temp.c_str(), "wb")) {
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    std::rename(temp.c_str(), file.c_str());
  }
}

// A whole file's bytes, read with stdio: its size asked, then one read.
inline std::string ReadWhole(const std::string& file) {
  std::string bytes;
  if (FILE* in = std::fopen(file.c_str(), "rb")) {
    std::fseek(in, 0, SEEK_END);
    bytes.resize(static_cast<size_t>(std::ftell(in)));
    std::fseek(in, 0, SEEK_SET);
    bytes.resize(std::fread(bytes.data(), 1, bytes.size(), in));
    std::fclose(in);
  }
  return bytes;
}

// The files a piece of work left written under a folder (new or changed since a snapshot taken
// before it), read outside the timing; Write() writes the same bytes again to files of their own
// beside them (".floor" added), each replaced atomically with plain stdio and a rename, as the game's
// file store replaces a file: the least a save of those files does.
class FileRewrites {
 public:
  using Snapshot = std::map<std::filesystem::path, std::filesystem::file_time_type>;

  static Snapshot Take(const std::filesystem::path& folder) {
    Snapshot times;
    std::error_code ec;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, ec))
      if (entry.is_regular_file()) times[entry.path()] = entry.last_write_time();
    return times;
  }

  FileRewrites(const std::filesystem::path& folder, const Snapshot& before) {
    for (const auto& [file, time] : Take(folder)) {
      auto old = before.find(file);
      if (old != before.end() && old->second == time) continue;
      files_.push_back({file.string() + ".floor", ReadWhole(file.string())});
    }
  }
  void Write() const {
    for (const File& f : files_) WriteReplacing(f.target, f.bytes);
  }
  size_t Count() const { return files_.size(); }

 private:
  struct File {
    std::string target, bytes;
  };
  std::vector<File> files_;
};

}  // namespace bench
