#pragma once

#include <string_view>
#include <vector>

namespace engine {

// Decodes UTF-8 text into code points, appending to out. Bytes that do not form a character
// (overlong forms, surrogates, values past U+10FFFF, cut sequences) become U+FFFD each; the result is
// false when there was any.
bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out);

}  // namespace engine
