#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ReadOperation;

// The file store: whole-file text and byte reads and writes relative to one writable root in the
// data folder, with two read-only fallbacks shipped with the content.
//
// File names are relative, "/" between folders, and come from save files: they are resolved only
// inside the store's roots; an empty name, an absolute path or a ".." part is refused with a log line.
// Writes replace the whole file atomically, so a crash mid-write leaves the old file or the new one.
// No operation throws: a failure is logged and reported through the result.
class StorageManager {
 public:
  StorageManager() = delete;

  // The writable root: the data folder followed by "/Storage/".
  static std::string ExternalLocation();
  // The first read-only root: the content folder followed by "/Storage/".
  static std::string InternalLocation();
  // The second read-only root: text resources of the content, looked up by path without extension.
  static std::string ResourcesLocation() { return "Storage/"; }

  // Moves the writable root (a "/" is appended when missing) and creates it. Reset with the world.
  static void Init(std::string_view storageLocation);
  // Creates every missing folder of the path before its last "/" (relative to the writable root,
  // or an absolute path inside it).
  static void TouchPath(std::string_view path);
  // prepend + n + append for the next n of the counter "lastGeneratedIndex" that names no existing
  // file; the counter only grows, across runs too.
  static std::string GetNewFileName(std::string_view prepend, std::string_view append);
  // A file under the read-only root or the writable root (or an absolute path inside either).
  static bool IsFileExist(std::string_view path);

  static bool Write(std::string_view file, std::string_view data);
  static bool Write(std::string_view file, std::span<const uint8_t> data);
  // Keeps a copy of text that could not be read as file + suffix, numbered (".2", ".3", ...) when
  // earlier copies are there, so that no copy replaces another; a text kept already is not written
  // again. Gives the name the text is kept under, empty when it could not be written.
  static std::string KeepCopy(std::string_view file, std::string_view suffix, std::string_view text);

  // The text of the writable file, else the text resource "Storage/" + file without extension,
  // else the default. An empty file reads as empty text.
  static std::string ReadNow(std::string_view file, std::string_view defaultData);
  // The same with no default: nullopt when neither root has the file.
  static std::optional<std::string> ReadNow(std::string_view file, std::nullopt_t);
  static std::optional<std::vector<uint8_t>> ReadBytesNow(std::string_view file);
  // A read not yet started (see ReadOperation).
  static std::shared_ptr<ReadOperation> Read(std::string_view file, std::optional<std::string> defaultData);

  // The full path of the file in the writable root, else in the read-only root; nullopt (logged)
  // when neither holds it.
  static std::optional<std::string> GetFullPath(std::string_view file);

  // Deletes the files directly in the writable root; sub-folders and their files stay.
  static void EraseEverything();
  // Removes what writes cut off in an earlier run left behind: in the writable root and its
  // sub-folders, and beside the files directly in the data folder (the preferences).
  static void RemoveStaleTemporaryFiles();
  // True when the writable root holds fewer than 2 files directly in it.
  static bool IsStorageEmpty();
  // Deletes an absolute path inside the writable root, or a file relative to it; false when there
  // is no such file (or the name is refused).
  static bool Delete(std::string_view filePath);
};
