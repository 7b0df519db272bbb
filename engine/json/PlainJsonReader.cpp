#include "engine/json/PlainJsonReader.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace engine {
namespace {

using json = nlohmann::json;

// One pass over the text; every Read* returns false where the text leaves the plain form, and the
// whole reading is then given up (the library reads such text, and reports what is wrong with it).
class PlainReader {
 public:
  explicit PlainReader(std::string_view text) : at_(text.data()), end_(text.data() + text.size()) {}

  bool ReadDocument(json& out) {
    SkipBlanks();
    if (!ReadValue(out, 0)) return false;
    SkipBlanks();
    return at_ == end_;
  }

 private:
  void SkipBlanks() {
    while (at_ != end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
  }

  bool Take(char c) {
    SkipBlanks();
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  bool ReadValue(json& out, int depth) {
    if (at_ == end_) return false;
    switch (*at_) {
      case '{': return depth < plain_json::kMaxDepth && ReadObject(out, depth + 1);
      case '[': return depth < plain_json::kMaxDepth && ReadArray(out, depth + 1);
      case '"': {
        std::string s;
        if (!ReadString(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': return ReadWord("true", out, json(true));
      case 'f': return ReadWord("false", out, json(false));
      case 'n': return ReadWord("null", out, json(nullptr));
      default: return ReadNumber(out);
    }
  }

  bool ReadWord(std::string_view word, json& out, json value) {
    if (static_cast<size_t>(end_ - at_) < word.size() || std::string_view(at_, word.size()) != word) return false;
    at_ += word.size();
    out = std::move(value);
    return true;
  }

  bool ReadObject(json& out, int depth) {
    out = json(json::value_t::object);
    auto& members = out.get_ref<json::object_t&>();
    std::string key;
    return ReadItems('}', [&] {
      if (at_ == end_ || *at_ != '"' || !ReadString(key) || !Take(':')) return false;
      SkipBlanks();
      json value;
      if (!ReadValue(value, depth)) return false;
      // The last of repeated keys is kept, as the library does.
      members.insert_or_assign(std::move(key), std::move(value));
      key.clear();
      return true;
    });
  }

  bool ReadArray(json& out, int depth) {
    out = json(json::value_t::array);
    auto& elements = out.get_ref<json::array_t&>();
    return ReadItems(']', [&] { return ReadValue(elements.emplace_back(), depth); });
  }

  // The items of a container from its opening bracket to its closing one, separated by commas;
  // each is read by readItem, which starts at the item's first character.
  template <class ReadItem>
  bool ReadItems(char close, ReadItem readItem) {
    ++at_;  // the opening bracket
    SkipBlanks();
    if (at_ != end_ && *at_ == close) {
      ++at_;
      return true;
    }
    for (;;) {
      SkipBlanks();
      if (!readItem()) return false;
      SkipBlanks();
      if (at_ == end_) return false;
      if (*at_ == close) {
        ++at_;
        return true;
      }
      if (*at_ != ',') return false;
      ++at_;
    }
  }

  // The length of the well-formed UTF-8 sequence that starts at p (a byte from 0x80 on), or 0.
  size_t Utf8Length(const char* p) const {
    auto byte = [&](size_t i) { return p + i < end_ ? static_cast<unsigned char>(p[i]) : 0u; };
    auto follows = [&](size_t i, unsigned lo, unsigned hi) { return byte(i) >= lo && byte(i) <= hi; };
    const unsigned lead = byte(0);
    if (lead >= 0xC2 && lead <= 0xDF) return follows(1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
      const unsigned lo = lead == 0xE0 ? 0xA0 : 0x80, hi = lead == 0xED ? 0x9F : 0xBF;
      return follows(1, lo, hi) && follows(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
      const unsigned lo = lead == 0xF0 ? 0x90 : 0x80, hi = lead == 0xF4 ? 0x8F : 0xBF;
      return follows(1, lo, hi) && follows(2, 0x80, 0xBF) && follows(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
  }

  bool ReadString(std::string& out) {
    ++at_;  // '"'
    for (;;) {
      const char* run = at_;
      while (at_ != end_) {
        const auto c = static_cast<unsigned char>(*at_);
        if (c == '"' || c == '\\' || c < 0x20) break;
        if (c < 0x80) {
          ++at_;
          continue;
        }
        const size_t n = Utf8Length(at_);
        if (n == 0) return false;
        at_ += n;
      }
      out.append(run, at_);
      if (at_ == end_ || static_cast<unsigned char>(*at_) < 0x20) return false;
      if (*at_ == '"') {
        ++at_;
        return true;
      }
      // A backslash: the one-letter escapes only (\u is left to the library).
      if (++at_ == end_) return false;
      switch (*at_) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;
      }
      ++at_;
    }
  }

  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

  bool ReadNumber(json& out) {
    const char* start = at_;
    const char* p = at_;
    const bool negative = p != end_ && *p == '-';
    if (negative) ++p;
    if (p == end_ || !IsDigit(*p)) return false;
    if (*p == '0') {
      ++p;
    } else {
      while (p != end_ && IsDigit(*p)) ++p;
    }
    bool whole = true;
    if (p != end_ && *p == '.') {
      whole = false;
      if (++p == end_ || !IsDigit(*p)) return false;
      while (p != end_ && IsDigit(*p)) ++p;
    }
    if (p != end_ && (*p == 'e' || *p == 'E')) {
      whole = false;
      if (++p != end_ && (*p == '+' || *p == '-')) ++p;
      if (p == end_ || !IsDigit(*p)) return false;
      while (p != end_ && IsDigit(*p)) ++p;
    }
    // A digit straight after a leading zero ("01") is not a number.
    if (p != end_ && IsDigit(*p)) return false;
    at_ = p;
    // As the library reads them: whole numbers not negative as unsigned, negative ones as signed,
    // the others as doubles. Those beyond 64 bits (which it turns into doubles) are left to it.
    if (whole && !negative) {
      uint64_t v = 0;
      auto [end, ec] = std::from_chars(start, p, v);
      if (ec != std::errc() || end != p) return false;
      out = v;
    } else if (whole) {
      int64_t v = 0;
      auto [end, ec] = std::from_chars(start, p, v);
      if (ec != std::errc() || end != p) return false;
      out = v;
    } else {
      double v = 0;
      auto [end, ec] = std::from_chars(start, p, v);
      if (ec != std::errc() || end != p || !std::isfinite(v)) return false;
      out = v;
    }
    return true;
  }

  const char* at_;
  const char* end_;
};

}  // namespace

std::optional<nlohmann::json> ReadPlainJson(std::string_view text) {
  json out;
  PlainReader reader(text);
  if (!reader.ReadDocument(out)) return std::nullopt;
  return out;
}

nlohmann::json ParseJson(std::string_view text) {
  if (std::optional<nlohmann::json> plain = ReadPlainJson(text)) return std::move(*plain);
  return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace engine
