#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace Core::Systems::Palette {

// The JSON object stored in a palette file. Text that is not a JSON object is logged, read as an
// empty object and kept as "<file>.unreadable", so the next save does not lose it unseen.
nlohmann::json ParsePaletteFile(std::string_view file, const std::string& text);

}  // namespace Core::Systems::Palette
