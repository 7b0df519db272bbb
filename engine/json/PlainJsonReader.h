#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

// A quick reader for the JSON the game itself writes: plain ASCII text, strings with no escapes
// but the one-letter ones, numbers within 64-bit integers or finite doubles, nesting at most
// kMaxDepth deep. It makes the very tree the JSON library's parser makes (the same value types,
// integers as unsigned when not negative, the last of repeated keys kept). For any text outside
// that plain form, sound or not, it gives nullopt and leaves the reading to the library.
std::optional<nlohmann::json> ReadPlainJson(std::string_view text);

// What the library's nlohmann::json::parse(text, nullptr, false) gives (the tree of sound text, a
// discarded value for anything else), with plain text read by the quick reader.
nlohmann::json ParseJson(std::string_view text);

namespace plain_json {
inline constexpr int kMaxDepth = 256;
}  // namespace plain_json

}  // namespace engine
