#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Log;

// The writable data folder and the read-only content folder. Every failure is logged and reported
// through the return value; nothing throws.
class FileSystem {
 public:
  using path = std::filesystem::path;

  FileSystem(path dataRoot, path contentRoot, Log& log);

  const path& DataRoot() const { return dataRoot_; }
  const path& ContentRoot() const { return contentRoot_; }

  // Whole-file replace: the bytes go to a temporary file beside the target, which is then renamed
  // over it, so a reader sees the old file or the new one, never half of one. Parent folders are made.
  bool WriteAllText(const path& file, std::string_view text);
  bool WriteAllBytes(const path& file, std::span<const uint8_t> bytes);
  std::optional<std::string> ReadAllText(const path& file) const;
  std::optional<std::vector<uint8_t>> ReadAllBytes(const path& file) const;

  bool Exists(const path& p) const;
  // True when the file is gone afterwards (also when it was never there).
  bool Delete(const path& file);
  // Removes the folder and all it holds; true when it is gone afterwards.
  bool DeleteDirectory(const path& dir);
  // Entries directly inside dir, sorted by name; empty when dir cannot be read.
  std::vector<path> List(const path& dir) const;
  // The n-th of the names file, file + ".2", file + ".3", ... (n from 1).
  static path NumberedName(const path& file, int n);
  // The first of those names that names nothing yet: where a copy set aside goes without replacing
  // one set aside before (the oldest keeps the lowest number).
  path FreeNumberedName(const path& file) const;
  // Removes what whole-file writes cut off before their rename left behind ("<file>.tmp-<hex>") in
  // dir, and in its sub-folders when recursive; each removal is logged. Gives how many went.
  int RemoveStaleTemporaries(const path& dir, bool recursive);

  // root / relative, for a name that stays inside root. Refuses (logging the name) an empty name, an
  // absolute path, any ".." part, and anything that does not end up strictly inside root.
  std::optional<path> ResolveInside(const path& root, std::string_view relative) const;

 private:
  bool WriteAtomically(const path& file, const char* data, size_t size);

  path dataRoot_;
  path contentRoot_;
  Log& log_;
  uint64_t tempCounter_ = 0;
};

}  // namespace engine
