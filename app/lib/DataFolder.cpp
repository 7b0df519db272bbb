/*
 * Turns folder and file names from the environment, the user and play scripts into paths the
 * program can write to. A name is checked before it is joined to a root, and a folder is made and
 * tried out before it is returned. Apart from DefaultDataFolder, which just returns an empty path,
 * a refusal leaves its reason in the caller's error string.
 */
#include "app/lib/DataFolder.h"

#include <fstream>
#include <system_error>

#include <fmt/format.h>

namespace runner {

namespace fs = std::filesystem;

fs::path DefaultDataFolder(const char* xdgDataHome, const char* home) {
  // XDG asks that a relative $XDG_DATA_HOME be ignored.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "tovik-world";
  if (home && *home) return fs::path(home) / ".local" / "share" / "tovik-world";
  return {};
}

fs::path PrepareDataFolder(const fs::path& given, const fs::path& fallback, std::string& error) {
  if (given.empty() && fallback.empty()) {
    error = "no data folder: neither XDG_DATA_HOME nor HOME is set; give one with --data DIR";
    return {};
  }
  std::error_code ec;
  const fs::path dir = fs::absolute(given.empty() ? fallback : given, ec).lexically_normal();
  // Kept apart from ec, which is_directory overwrites, so that the message below can still say why
  // the folder could not be made.
  std::error_code made;
  fs::create_directories(dir, made);
  if (!fs::is_directory(dir, ec)) {
    error = fmt::format("cannot use '{}' as the data folder: {}", dir.string(),
                        made ? made.message() : "it is not a folder");
    return {};
  }
  // Saves and the log come late in a session: find out now whether they can be written at all.
  const fs::path probe = dir / ".tovik-world-write-check";
  // The stream is a temporary, so the probe file is closed again before it is removed.
  bool writable = static_cast<bool>(std::ofstream(probe, std::ios::binary | std::ios::trunc));
  fs::remove(probe, ec);
  if (!writable) {
    error = fmt::format("the data folder '{}' cannot be written; give a writable one with --data DIR", dir.string());
    return {};
  }
  return dir;
}

bool CheckOutputName(std::string_view name, std::string& error) {
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    error = "not a file name";
    return false;
  }
  fs::path p(name);
  // Whole path parts are compared: "a/../b" is refused, while "a..b" passes.
  for (const auto& part : p)
    if (part == "..") {
      error = fmt::format("file name '{}' must not contain '..'", name);
      return false;
    }
  // "shots/" ends in a separator and so has no file name.
  if (!p.has_filename() || p.filename() == ".") {
    error = fmt::format("'{}' is not a file name", name);
    return false;
  }
  return true;
}

std::optional<fs::path> ResolveOutputFile(const fs::path& dataRoot, std::string_view name, std::string& error) {
  if (!CheckOutputName(name, error)) return std::nullopt;
  fs::path p(name);
  if (p.is_absolute()) return p.lexically_normal();
  return (dataRoot / p).lexically_normal();
}

}  // namespace runner
