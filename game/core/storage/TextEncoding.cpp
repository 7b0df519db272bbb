/*
 * Picks an encoding from the first bytes of a text and turns the rest into UTF-8. DecodeStoredText
 * takes the first matching entry of kMarks, strips its bytes and, where an encoding is named, has
 * Convert run iconv on what remains; unmarked bytes are returned unchecked.
 */
#include "game/core/storage/TextEncoding.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace {

using namespace std::string_view_literals;

struct Mark {
  std::string_view bytes;
  // Null means the text is UTF-8 already and needs no conversion.
  const char* encoding;
};

// Longer marks first: the UTF-32 LE mark begins with the UTF-16 LE one.
constexpr std::array<Mark, 5> kMarks{{{"\xFF\xFE\x00\x00"sv, "UTF-32LE"},
                                      {"\x00\x00\xFE\xFF"sv, "UTF-32BE"},
                                      {"\xEF\xBB\xBF"sv, nullptr},
                                      {"\xFF\xFE"sv, "UTF-16LE"},
                                      {"\xFE\xFF"sv, "UTF-16BE"}}};

std::optional<std::string> Convert(std::string_view in, const char* from) {
  iconv_t cd = iconv_open("UTF-8", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::string out;
  std::array<char, 4096> buffer;
  char* src = const_cast<char*>(in.data());
  size_t left = in.size();
  bool ok = true;
  while (left > 0) {
    char* dst = buffer.data();
    size_t room = buffer.size();
    // Each round fills at most 4096 bytes, and iconv moves src and left forward. E2BIG only means
    // the buffer is full, so the loop goes on: 5000 bytes of output take rounds of 4096 and 904.
    // Invalid or cut-off input fails the whole text.
    size_t r = iconv(cd, &src, &left, &dst, &room);
    out.append(buffer.data(), dst);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  if (!ok) return std::nullopt;
  return out;
}

}  // namespace

std::optional<std::string> DecodeStoredText(std::string bytes) {
  for (const Mark& mark : kMarks) {
    if (!std::string_view(bytes).starts_with(mark.bytes)) continue;
    if (!mark.encoding) return bytes.substr(mark.bytes.size());  // UTF-8: only the mark goes
    return Convert(std::string_view(bytes).substr(mark.bytes.size()), mark.encoding);
  }
  return bytes;
}
