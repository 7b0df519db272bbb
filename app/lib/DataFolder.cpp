#include "app/lib/DataFolder.h"

#include <fmt/format.h>

namespace runner {

namespace fs = std::filesystem;

fs::path DefaultDataFolder(const char* xdgDataHome, const char* home) {
  // XDG asks that a relative $XDG_DATA_HOME be ignored.
  if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute()) return fs::path(xdgDataHome) / "tovik-world";
  if (home && *home) return fs::path(home) / ".local" / "share" / "tovik-world";
  return {};
}

bool CheckOutputName(std::string_view name, std::string& error) {
  if (name.empty() || name.find('\0') != std::string_view::npos) {
    error = "not a file name";
    return false;
  }
  fs::path p(name);
  for (const auto& part : p)
    if (part == "..") {
      error = fmt::format("file name '{}' must not contain '..'", name);
      return false;
    }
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
