/*
 * Writes, reads, lists and removes files through std::filesystem, using its error_code overloads
 * so that a failure comes back as a result. Both write methods end in WriteAtomically, both read
 * methods in ReadWhole. A write that is cut off leaves a file named by TempSuffix; IsTempName
 * knows that form, and RemoveStaleTemporaries uses it to find the leftovers. The other methods
 * take paths as given, so a name that must stay under a root goes through ResolveInside first.
 */
#include "engine/platform/FileSystem.h"

#include <algorithm>
#include <fstream>
#include <random>
#include <system_error>

#include <fmt/format.h>

#include "engine/log/Log.h"

namespace fs = std::filesystem;

namespace engine {

FileSystem::FileSystem(path dataRoot, path contentRoot, Log& log)
    : dataRoot_(std::move(dataRoot)), contentRoot_(std::move(contentRoot)), log_(log) {
  // The temporary-name suffix only has to differ from other processes writing the same folder.
  tempCounter_ = std::random_device{}();
}

bool FileSystem::WriteAllText(const path& file, std::string_view text) {
  return WriteAtomically(file, text.data(), text.size());
}

bool FileSystem::WriteAllBytes(const path& file, std::span<const uint8_t> bytes) {
  return WriteAtomically(file, reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

namespace {

// TempSuffix and IsTempName must agree on this mark and on lower-case hex digits, or leftovers
// would no longer be recognised.
constexpr std::string_view kTempMark = ".tmp-";

std::string TempSuffix(uint64_t counter) { return fmt::format("{}{:x}", kTempMark, counter); }

// "save.json.tmp-1a2f" passes with the digits "1a2f"; "save.tmp-old" fails on the "o", and a bare
// ".tmp-1a2f" fails because no target name stands before the mark.
bool IsTempName(const std::string& name) {
  const size_t mark = name.rfind(kTempMark);
  if (mark == std::string::npos || mark == 0) return false;
  const std::string_view digits = std::string_view(name).substr(mark + kTempMark.size());
  return !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
  });
}

}  // namespace

bool FileSystem::WriteAtomically(const path& file, const char* data, size_t size) {
  if (file.empty() || !file.has_filename()) {
    log_.Errorf("Cannot write \"{}\": not a file name", file.string());
    return false;
  }
  std::error_code ec;
  const path parent = file.parent_path();
  if (!parent.empty()) {
    fs::create_directories(parent, ec);
    if (ec) {
      log_.Errorf("Cannot create folder \"{}\": {}", parent.string(), ec.message());
      return false;
    }
  }
  // Beside the target, so that the rename stays within one file system. The counter goes up first,
  // giving each write by this object a new name.
  path temp = file;
  temp += TempSuffix(++tempCounter_);
  {
    // The enclosing block closes the stream before the rename below, which Windows can refuse for
    // an open file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (out) {
      out.write(data, static_cast<std::streamsize>(size));
      // A full disk may show only when buffered bytes are handed over; flushing brings that
      // failure into the test below, before the old file is replaced.
      out.flush();
    }
    if (!out) {
      log_.Errorf("Cannot write \"{}\"", temp.string());
      out.close();
      fs::remove(temp, ec);
      return false;
    }
  }
  fs::rename(temp, file, ec);
  // The target still has its old contents here, so only the temporary has to go.
  if (ec) {
    log_.Errorf("Cannot replace \"{}\": {}", file.string(), ec.message());
    std::error_code ignored;
    fs::remove(temp, ignored);
    return false;
  }
  return true;
}

namespace {

// The whole file in one read (its size asked first) rather than a byte at a time; a file that
// grows or shrinks meanwhile is read to its end all the same.
template <class Buffer>
std::optional<Buffer> ReadWhole(const fs::path& file, Log& log) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) {
    log.Warningf("Cannot read \"{}\": no such file", file.string());
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    log.Warningf("Cannot open \"{}\"", file.string());
    return std::nullopt;
  }
  Buffer bytes;
  const uintmax_t expected = fs::file_size(file, ec);
  // The size is a first guess: gcount trims the buffer if less came in. If exactly this much was
  // read, end of file has not been met and the loop below looks for more; with an unknown or zero
  // size the loop does all the reading.
  if (!ec && expected > 0) {
    bytes.resize(static_cast<size_t>(expected));
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<size_t>(in.gcount()));
  }
  if (!in.bad() && !in.eof()) {
    char chunk[4096];
    // A short last chunk makes read fail with gcount above 0, and its bytes still count. With 5000
    // bytes left, the passes add 4096 and 904, and the third gets 0 and stops.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0)
      bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  }
  if (in.bad()) {
    log.Warningf("Cannot read \"{}\"", file.string());
    return std::nullopt;
  }
  return bytes;
}

}  // namespace

std::optional<std::string> FileSystem::ReadAllText(const path& file) const { return ReadWhole<std::string>(file, log_); }

std::optional<std::vector<uint8_t>> FileSystem::ReadAllBytes(const path& file) const {
  return ReadWhole<std::vector<uint8_t>>(file, log_);
}

bool FileSystem::Exists(const path& p) const {
  std::error_code ec;
  return fs::exists(p, ec);
}

bool FileSystem::Delete(const path& file) {
  std::error_code ec;
  // fs::remove would also delete an empty folder, so folders are turned away first.
  if (fs::is_directory(file, ec)) {
    log_.Errorf("Cannot delete \"{}\": it is a folder", file.string());
    return false;
  }
  fs::remove(file, ec);
  if (ec) {
    log_.Errorf("Cannot delete \"{}\": {}", file.string(), ec.message());
    return false;
  }
  return true;
}

bool FileSystem::DeleteDirectory(const path& dir) {
  std::error_code ec;
  fs::remove_all(dir, ec);
  if (ec) {
    log_.Errorf("Cannot delete folder \"{}\": {}", dir.string(), ec.message());
    return false;
  }
  return true;
}

std::vector<FileSystem::path> FileSystem::List(const path& dir) const {
  std::vector<path> entries;
  std::error_code ec;
  fs::directory_iterator it(dir, ec);
  if (ec) return entries;
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    // An error part-way ends the walk; the entries found so far are still sorted and returned.
    if (ec) break;
    entries.push_back(it->path());
  }
  if (ec) log_.Warningf("Cannot list folder \"{}\": {}", dir.string(), ec.message());
  std::sort(entries.begin(), entries.end());
  return entries;
}

FileSystem::path FileSystem::NumberedName(const path& file, int n) {
  path name = file;
  if (n > 1) name += fmt::format(".{}", n);
  return name;
}

FileSystem::path FileSystem::FreeNumberedName(const path& file) const {
  // With "a" and "a.2" taken, n stops at 3 and the result is "a.3". The name is only looked up,
  // not created.
  int n = 1;
  while (Exists(NumberedName(file, n))) ++n;
  return NumberedName(file, n);
}

int FileSystem::RemoveStaleTemporaries(const path& dir, bool recursive) {
  int removed = 0;
  std::error_code ec;
  // List returns a finished snapshot, so removing files does not disturb the walk.
  for (const path& entry : List(dir)) {
    if (fs::is_directory(entry, ec)) {
      // Linked folders are not entered: a link to a parent would send the recursion round in
      // circles.
      if (recursive && !fs::is_symlink(entry, ec)) removed += RemoveStaleTemporaries(entry, true);
      continue;
    }
    if (!IsTempName(entry.filename().string())) continue;
    if (!fs::remove(entry, ec) || ec) {
      log_.Warningf("Cannot remove the leftover \"{}\" of a cut-off write: {}", entry.string(), ec.message());
      continue;
    }
    log_.Infof("Removed \"{}\", left over from a write that was cut off", entry.string());
    ++removed;
  }
  return removed;
}

std::optional<FileSystem::path> FileSystem::ResolveInside(const path& root, std::string_view relative) const {
  auto refuse = [&](const char* why) -> std::optional<path> {
    log_.Warningf("Refused file name \"{}\": {}", relative, why);
    return std::nullopt;
  };
  if (relative.empty()) return refuse("empty");
  // System calls taking C strings stop at the null and would open a shorter name than the one
  // checked.
  if (relative.find('\0') != std::string_view::npos) return refuse("contains a null character");
  const path rel(relative);
  // On Windows "C:x" and "\x" are not absolute, yet joining them to base could drop some or all of
  // it.
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory()) return refuse("absolute path");
  for (const auto& part : rel) {
    if (part == "..") return refuse("leads out of its folder");
  }
  // Works on the path text alone, so the file need not exist yet. With root "data", "a/./b" gives
  // "data/a/b", while "." gives the root itself and is refused.
  const path base = root.lexically_normal();
  const path full = (base / rel).lexically_normal();
  const path inside = full.lexically_relative(base);
  if (inside.empty() || inside == "." || *inside.begin() == "..") return refuse("not inside its folder");
  return full;
}

}  // namespace engine
