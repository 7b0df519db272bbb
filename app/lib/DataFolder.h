#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace runner {

// The app's private data folder when none is given: $XDG_DATA_HOME/tovik-world, else
// $HOME/.local/share/tovik-world; empty when neither variable is set (either may be null or "").
std::filesystem::path DefaultDataFolder(const char* xdgDataHome, const char* home);

// The data folder to play on: the given one (relative to the current folder) or the default, made
// when missing, as an absolute path. Empty, with a reason naming the full path, when there is none,
// it cannot be made, or files cannot be written in it.
std::filesystem::path PrepareDataFolder(const std::filesystem::path& given, const std::filesystem::path& fallback,
                                        std::string& error);

// Whether a script may name this output file: a file name (not "." or a folder) with no ".." part.
bool CheckOutputName(std::string_view name, std::string& error);

// Where a file named by a play script goes: inside dataRoot for a relative name, as given for an
// absolute one. Names with a ".." part, and names that are no file name, are refused with a reason.
std::optional<std::filesystem::path> ResolveOutputFile(const std::filesystem::path& dataRoot, std::string_view name,
                                                       std::string& error);

}  // namespace runner
