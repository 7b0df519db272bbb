/*
 * Maps store names to files and reads, writes, lists or deletes them through the current world's
 * file system. A name first passes through WritableFile or WritableFileOrAbsolute, which turn it
 * into a path inside the writable root or refuse it, and only then is the disk touched. Text reads
 * go on to the content's text resources, while the existence and full-path queries look in the
 * read-only folder instead. The roots are worked out on each call, so Init affects the calls made
 * after it and not files already written elsewhere. Without a current world, operations do nothing
 * and return an empty, false or default result, except that IsStorageEmpty returns true.
 */
#include "game/core/storage/StorageManager.h"

#include <climits>
#include <filesystem>
#include <system_error>

#include "engine/content/Content.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/TextEncoding.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kCounterKey = "lastGeneratedIndex";

// The writable root set by StorageManager::Init; the slot is cleared with the world.
struct StorageRootOverride {
  std::string external;
};

// "…/Storage/" as a path without the trailing "/", so lexical comparisons see the folder itself.
fs::path RootPath(std::string location) {
  while (location.size() > 1 && location.back() == '/') location.pop_back();
  return fs::path(location);
}

// Wider than is_absolute alone: on Windows "C:a" and "/a" are not absolute, yet joining either to
// a root would drop part or all of that root.
bool IsAbsoluteName(std::string_view name) {
  const fs::path p(name);
  return p.is_absolute() || p.has_root_name() || p.has_root_directory();
}

// The part of an absolute path below root ("." for root itself); nullopt when it is not inside root.
std::optional<std::string> BelowRoot(const fs::path& root, std::string_view name) {
  // The check for ".." comes before normalizing, because lexically_normal would fold "a/../b" into
  // "b" and hide it.
  const fs::path p(name);
  for (const auto& part : p)
    if (part == "..") return std::nullopt;
  // Works on the text of the paths, without touching the disk. With root "/data/Storage", the name
  // "/data/Storage/a/b.txt" gives "a/b.txt", while "/data/other" gives "../other" and is turned
  // down below. An empty result means the two paths have no relation, such as different drives.
  const fs::path rel = p.lexically_normal().lexically_relative(root.lexically_normal());
  if (rel.empty() || *rel.begin() == "..") return std::nullopt;
  return rel.generic_string();
}

// Folders and missing paths give false, and so does a failed query, since the error_code form does
// not throw.
bool IsFile(const fs::path& p) {
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

void Refuse(engine::World& world, std::string_view name, const char* why) {
  world.GetLog().Warningf("Refused file name \"{}\": {}", name, why);
}

// The writable file a relative store name stands for; absolute names are refused here.
std::optional<fs::path> WritableFile(engine::World& world, std::string_view name) {
  if (IsAbsoluteName(name)) {
    Refuse(world, name, "absolute path");
    return std::nullopt;
  }
  return world.Files().ResolveInside(RootPath(StorageManager::ExternalLocation()), name);
}

// The writable file an absolute path inside the writable root, or a relative name, stands for.
std::optional<fs::path> WritableFileOrAbsolute(engine::World& world, std::string_view name) {
  if (!IsAbsoluteName(name)) return WritableFile(world, name);
  const fs::path root = RootPath(StorageManager::ExternalLocation());
  auto rel = BelowRoot(root, name);
  // "." is the root folder itself, which is not a file that can be named.
  if (!rel || *rel == ".") {
    Refuse(world, name, "not inside the writable store");
    return std::nullopt;
  }
  return world.Files().ResolveInside(root, *rel);
}

// Gives nullopt both when the bytes cannot be read and when they cannot be decoded; only the
// second is logged here.
std::optional<std::string> ReadText(engine::World& world, const fs::path& file) {
  auto bytes = world.Files().ReadAllText(file);
  if (!bytes) return std::nullopt;
  auto text = DecodeStoredText(std::move(*bytes));
  if (!text) world.GetLog().Errorf("Stored file \"{}\" has a byte-order mark but bad text", file.string());
  return text;
}

std::optional<std::string> ReadWithFallback(std::string_view file, std::optional<std::string> defaultData) {
  engine::World* world = engine::World::Current();
  if (!world) return defaultData;
  auto full = WritableFile(*world, file);
  // A refused name ends here, so it is not looked up among the text resources either.
  if (!full) return defaultData;
  // Once the writable file exists it decides the result: if it cannot be read the default is
  // returned, not the shipped resource, so older content does not stand in for a damaged save. An
  // empty file still yields a value, the empty text.
  if (IsFile(*full)) {
    auto text = ReadText(*world, *full);
    if (!text) {
      world->GetLog().Errorf("Reading \"{}\" failed; the default is used", full->string());
      return defaultData;
    }
    return text;
  }
  std::string resource = StorageManager::ResourcesLocation() + std::string(file);
  // Text resources are looked up without extension: "levels/a.json" becomes "Storage/levels/a".
  if (auto dot = resource.find_last_of('.'); dot != std::string::npos) resource.resize(dot);
  if (auto text = world->GetContent().LoadTextResource(resource)) {
    if (auto decoded = DecodeStoredText(std::move(*text))) return decoded;
    world->GetLog().Errorf("Text resource \"{}\" has a byte-order mark but bad text", resource);
  }
  return defaultData;
}

}  // namespace

std::string StorageManager::ExternalLocation() {
  // A root set by Init takes precedence over the one derived from the data folder.
  if (auto* moved = engine::ServiceSlot<StorageRootOverride>::Get()) return moved->external;
  engine::World* world = engine::World::Current();
  if (!world) return {};
  return world->Files().DataRoot().generic_string() + "/Storage/";
}

std::string StorageManager::InternalLocation() {
  engine::World* world = engine::World::Current();
  if (!world || world->Files().ContentRoot().empty()) return {};
  return world->Files().ContentRoot().generic_string() + "/Storage/";
}

void StorageManager::Init(std::string_view storageLocation) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  if (storageLocation.empty()) {
    world->GetLog().Error("StorageManager.Init: empty storage location; the writable root stays");
    return;
  }
  // Static because the slot keeps a pointer to it after Init returns. A second Init overwrites the
  // same object, so the latest location is the one in force.
  static StorageRootOverride moved;
  moved.external = std::string(storageLocation);
  if (moved.external.back() != '/') moved.external += '/';
  engine::ServiceSlot<StorageRootOverride>::Set(&moved);
  std::error_code ec;
  // The root has already moved by now; if the folder cannot be created, that is logged and the new
  // location stays set.
  fs::create_directories(RootPath(moved.external), ec);
  if (ec) world->GetLog().Errorf("Cannot create the storage folder \"{}\": {}", moved.external, ec.message());
}

void StorageManager::TouchPath(std::string_view path) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  // Only the part before the last "/" is created: "a/b/c.txt" and "a/b/" both give the folder
  // "a/b", and "c.txt" has no folder to create.
  auto slash = path.find_last_of('/');
  if (slash == std::string_view::npos) return;
  std::string_view folder = path.substr(0, slash);
  const fs::path root = RootPath(ExternalLocation());
  std::optional<fs::path> full;
  // For an absolute path the root itself (".") is accepted, unlike in WritableFileOrAbsolute,
  // because here it names a folder to create.
  if (IsAbsoluteName(path)) {
    if (auto rel = BelowRoot(root, folder.empty() ? "/" : folder))
      full = *rel == "." ? root : world->Files().ResolveInside(root, *rel);
    else
      Refuse(*world, path, "not inside the writable store");
  } else if (!folder.empty()) {
    full = world->Files().ResolveInside(root, folder);
  }
  if (!full) return;
  std::error_code ec;
  fs::create_directories(*full, ec);
  if (ec) world->GetLog().Errorf("Cannot create folder \"{}\": {}", full->string(), ec.message());
}

std::string StorageManager::GetNewFileName(std::string_view prepend, std::string_view append) {
  engine::World* world = engine::World::Current();
  if (!world) return {};
  engine::Preferences& prefs = world->Prefs();
  for (;;) {
    int last = prefs.GetInt(kCounterKey, 0);
    // Checked before adding 1, which would overflow a signed int.
    if (last == INT_MAX) {
      world->GetLog().Errorf("The file-name counter \"{}\" is used up; no new file name", kCounterKey);
      return {};
    }
    // The counter is saved before the name is tried, so a number is used up even if its name is
    // taken or the caller creates no file. With a stored 4, "pic" and ".png", 5 is saved and
    // "pic5.png" tried; if that exists, 6 is saved and "pic6.png" tried.
    prefs.SetInt(kCounterKey, last + 1);
    prefs.Save();
    std::string candidate = std::string(prepend) + std::to_string(last + 1) + std::string(append);
    if (!IsFileExist(candidate)) return candidate;
  }
}

// Looks at files in the two folders only: a file that exists just as a text resource gives false
// here, although ReadNow can read it.
bool StorageManager::IsFileExist(std::string_view path) {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  const std::string roots[] = {InternalLocation(), ExternalLocation()};
  if (IsAbsoluteName(path)) {
    for (const auto& location : roots) {
      if (location.empty()) continue;
      // The first root that contains the path settles the answer; the other root is not tried when
      // the file is missing there.
      if (auto rel = BelowRoot(RootPath(location), path); rel && *rel != ".")
        return IsFile(RootPath(location) / *rel);
    }
    Refuse(*world, path, "not inside the store");
    return false;
  }
  // Resolved first even though the read-only root is searched first, so that a bad name is refused
  // before any lookup.
  auto writable = WritableFile(*world, path);
  if (!writable) return false;
  if (!roots[0].empty())
    if (auto internal = world->Files().ResolveInside(RootPath(roots[0]), path); internal && IsFile(*internal))
      return true;
  return IsFile(*writable);
}

bool StorageManager::Write(std::string_view file, std::string_view data) {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  auto full = WritableFile(*world, file);
  // A refused name leaves full empty, and the write is then not attempted.
  return full && world->Files().WriteAllText(*full, data);
}

bool StorageManager::Write(std::string_view file, std::span<const uint8_t> data) {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  auto full = WritableFile(*world, file);
  return full && world->Files().WriteAllBytes(*full, data);
}

std::string StorageManager::KeepCopy(std::string_view file, std::string_view suffix, std::string_view text) {
  engine::World* world = engine::World::Current();
  if (!world) return {};
  const std::string base = std::string(file) + std::string(suffix);
  auto first = WritableFile(*world, base);
  if (!first) return {};
  for (int n = 1;; ++n) {
    // The full path and the returned relative name are numbered with the same n, so the name given
    // back leads to the file written.
    const fs::path copy = engine::FileSystem::NumberedName(*first, n);
    const std::string name = engine::FileSystem::NumberedName(base, n).generic_string();
    // The first free number ends the search, whether or not the write succeeds.
    if (!world->Files().Exists(copy)) return world->Files().WriteAllText(copy, text) ? name : std::string();
    auto bytes = world->Files().ReadAllBytes(copy);
    // Compares raw bytes, not decoded text, so only an identical copy is reused. A copy that
    // differs or cannot be read is passed over, and the next number is tried.
    if (bytes && std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()) == text) return name;
  }
}

std::string StorageManager::ReadNow(std::string_view file, std::string_view defaultData) {
  // The dereference relies on ReadWithFallback returning either text or the default it was given,
  // and here the default always holds a string.
  return *ReadWithFallback(file, std::string(defaultData));
}

std::optional<std::string> StorageManager::ReadNow(std::string_view file, std::nullopt_t) {
  return ReadWithFallback(file, std::nullopt);
}

// Reads the writable root only, with no fallback and no decoding, so a byte-order mark stays in
// the result.
std::optional<std::vector<uint8_t>> StorageManager::ReadBytesNow(std::string_view file) {
  engine::World* world = engine::World::Current();
  if (!world) return std::nullopt;
  auto full = WritableFile(*world, file);
  if (!full || !IsFile(*full)) return std::nullopt;
  return world->Files().ReadAllBytes(*full);
}

std::shared_ptr<ReadOperation> StorageManager::Read(std::string_view file, std::optional<std::string> defaultData) {
  return std::make_shared<ReadOperation>(std::string(file), std::move(defaultData));
}

std::optional<std::string> StorageManager::GetFullPath(std::string_view file) {
  engine::World* world = engine::World::Current();
  if (!world) return std::nullopt;
  auto writable = WritableFile(*world, file);
  if (!writable) return std::nullopt;
  // The writable file wins over a shipped one of the same name, as it does in ReadNow. Text
  // resources are not considered.
  if (IsFile(*writable)) return writable->generic_string();
  const std::string internalRoot = InternalLocation();
  if (!internalRoot.empty())
    if (auto internal = world->Files().ResolveInside(RootPath(internalRoot), file); internal && IsFile(*internal))
      return internal->generic_string();
  world->GetLog().Infof("{}{} Doesn't exist", internalRoot.empty() ? ExternalLocation() : internalRoot, file);
  return std::nullopt;
}

void StorageManager::EraseEverything() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  const fs::path root = RootPath(ExternalLocation());
  std::error_code ec;
  // Without the folder there is nothing to list or erase.
  if (!fs::is_directory(root, ec)) return;
  for (const auto& entry : world->Files().List(root))
    if (IsFile(entry)) world->Files().Delete(entry);
}

void StorageManager::RemoveStaleTemporaryFiles() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  // The flag decides whether sub-folders are searched: not for the data folder, but for the
  // writable root. That root is looked up now, so a moved one is covered only if Init ran before.
  world->Files().RemoveStaleTemporaries(world->Files().DataRoot(), false);
  world->Files().RemoveStaleTemporaries(RootPath(ExternalLocation()), true);
}

bool StorageManager::IsStorageEmpty() {
  engine::World* world = engine::World::Current();
  if (!world) return true;
  int files = 0;
  for (const auto& entry : world->Files().List(RootPath(ExternalLocation())))
    if (IsFile(entry)) ++files;
  // A single file still counts as empty: 0 or 1 gives true, 2 gives false. Sub-folders are not
  // counted.
  return files < 2;
}

bool StorageManager::Delete(std::string_view filePath) {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  // Unlike Write, this also takes absolute paths, such as those GetFullPath returns for writable
  // files.
  auto full = WritableFileOrAbsolute(*world, filePath);
  if (!full || !IsFile(*full)) return false;
  return world->Files().Delete(*full);
}
