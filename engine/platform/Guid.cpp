/*
 * Builds a GUID's text from two 64-bit draws and checks the layout of such text.
 */
#include "engine/platform/Guid.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "engine/platform/Random.h"

namespace engine {

std::string NewGuid(Random& random) {
  std::array<uint8_t, 16> bytes{};
  for (size_t half = 0; half < 2; ++half) {
    uint64_t bits = random.NextBits();
    // Shifting takes the low byte first on every machine, so a seed gives the same GUID
    // everywhere.
    for (size_t i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (i * 8));
  }
  // Keeps the low four random bits: 0xAB becomes 0x4B.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(36);
  for (size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) out.push_back('-');
    out.push_back(kHex[bytes[i] >> 4]);
    out.push_back(kHex[bytes[i] & 0x0F]);
  }
  return out;
}

bool IsGuid(std::string_view text) {
  if (text.size() != 36) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    // isxdigit is undefined for negative values, which a plain char can hold, hence the cast.
    if (dash ? text[i] != '-' : !std::isxdigit(static_cast<unsigned char>(text[i]))) return false;
  }
  return true;
}

}  // namespace engine
