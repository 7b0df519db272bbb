/*
 * Turns UTF-8 bytes into code points in one pass, checking each sequence's length, continuation
 * bytes and value before accepting it.
 */
#include "engine/render/Utf8.h"

namespace engine {

bool DecodeUtf8(std::string_view text, std::vector<char32_t>& out) {
  bool valid = true;
  for (size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t cp = length == 1 ? lead : length == 2 ? lead & 0x1F : length == 3 ? lead & 0x0F : lead & 0x07;
    bool ok = length > 0 && i + length <= text.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      ok = (next & 0xC0) == 0x80;
      cp = (cp << 6) | (next & 0x3F);
    }
    // The smallest value that needs each length, indexed by length. The bytes C0 80 decode to 0,
    // below 0x80 for two bytes, so they are refused as overlong.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && cp >= kLeast[length] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (!ok) {
      valid = false;
      out.push_back(0xFFFD);
      // Moves on by one byte, not the whole length, so a good character after a cut sequence
      // survives: E2 82 41 gives two U+FFFD and then 'A'.
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(length);
  }
  return valid;
}

}  // namespace engine
