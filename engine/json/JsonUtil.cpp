/*
 * Turns numbers, vectors, quaternions and colours into JSON or text and back, and rebuilds what it
 * can from damaged JSON. Number output goes through FormatGeneral, which takes the shortest
 * scientific digits from to_chars and has them laid out anew; number text comes in through
 * ParseEnglish, which the typed getters reuse for numbers stored as strings. The FromJson
 * overloads collect values in temporaries and assign the target last, so a failed read leaves it
 * untouched. ParseSalvaging tries two complete readers before it falls back on SalvagingBuilder,
 * which receives the parser's events and keeps a stack of open containers. No mutable state is
 * shared between calls.
 */
#include "engine/json/JsonUtil.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/json/PlainJsonReader.h"

namespace engine {

namespace {

// Lays out the digits and exponent of a shortest scientific form ("d.ddde+XX" from to_chars) in the
// general style: plain notation for exponents -4..14, otherwise d.dddE+XX.
std::string GeneralFromScientific(std::string_view sci) {
  // Built in place, without a string per part: every position a room saves passes here. Most
  // results fit the string's own buffer, so no room is reserved.
  std::string out;
  if (!sci.empty() && sci.front() == '-') {
    out.push_back('-');
    sci.remove_prefix(1);
  }
  // Scientific to_chars output has an exponent for every finite value, so the 'e' is there for
  // whatever FormatGeneral passes on.
  const size_t e = sci.find('e');
  std::string_view exponentText = sci.substr(e + 1);
  const bool negativeExponent = !exponentText.empty() && exponentText.front() == '-';
  // from_chars accepts no plus sign, so the sign is cut off here and a minus is applied after the
  // digits are read.
  if (!exponentText.empty() && (exponentText.front() == '-' || exponentText.front() == '+')) exponentText.remove_prefix(1);
  int exponent = 0;
  std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
  if (negativeExponent) exponent = -exponent;
  std::array<char, 64> digitBuffer;
  size_t count = 0;
  // Collects the significant digits without the point: "1.5e+20" gives "15". The value is then the
  // first digit, a point and the rest, times ten to the exponent, which the branches below rely
  // on.
  for (char c : sci.substr(0, e))
    if (c != '.' && count < digitBuffer.size()) digitBuffer[count++] = c;
  while (count > 1 && digitBuffer[count - 1] == '0') --count;
  const std::string_view digits(digitBuffer.data(), count);
  if (digits == "0") return "0";
  const int n = static_cast<int>(count);
  // Exponent form pads the exponent to two digits: 2.5e-07 becomes "2.5E-07", while 1e+100 keeps
  // its three.
  if (exponent >= 15 || exponent < -4) {
    out.push_back(digits[0]);
    if (n > 1) {
      out.push_back('.');
      out.append(digits.substr(1));
    }
    out.push_back('E');
    out.push_back(exponent < 0 ? '-' : '+');
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out.push_back('0');
    out += std::to_string(magnitude);
  } else if (exponent < 0) {
    // Exponents -4..-1: 1.5e-03 has -(-3) - 1 = 2 zeros after the point, then "15", giving
    // "0.0015".
    out += "0.";
    out.append(static_cast<size_t>(-exponent - 1), '0');
    out.append(digits);
  } else if (n <= exponent + 1) {
    // All digits lie before the point, so zeros fill the remaining places: 1.2e+03 has digits "12"
    // and needs 4 - 2 = 2 zeros, giving "1200".
    out.append(digits);
    out.append(static_cast<size_t>(exponent + 1 - n), '0');
  } else {
    // The point falls inside the digits, after exponent + 1 of them: 1.2345e+02 splits into "123"
    // and "45".
    out.append(digits.substr(0, static_cast<size_t>(exponent + 1)));
    out.push_back('.');
    out.append(digits.substr(static_cast<size_t>(exponent + 1)));
  }
  return out;
}

// T picks the to_chars overload and so what "shortest" means: digits enough for a float or for a
// double. Special values are answered first because the layout code expects a digit and an
// exponent; negative zero loses its sign. ParseEnglish refuses the words for NaN and infinity, so
// those do not read back.
template <class T>
std::string FormatGeneral(T v) {
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
  if (v == 0) return "0";
  std::array<char, 64> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific);
  return GeneralFromScientific(std::string_view(buffer.data(), static_cast<size_t>(result.ptr - buffer.data())));
}

// A JSON number that fits a float.
bool AsFloat(const nlohmann::json& j, float& out) {
  if (!j.is_number()) return false;
  const double d = j.get<double>();
  // The test is negated so that NaN fails as well. A finite double such as 1e39 is above the float
  // maximum and is refused before the cast.
  if (!(std::fabs(d) <= std::numeric_limits<float>::max())) return false;
  out = static_cast<float>(d);
  return true;
}

// Reads between required and outs.size() numbers, from an array or from the keys x, y, z, w in
// that order. outs may hold at most four pointers, the size of the buffer and the key list.
// Targets of absent optional numbers keep what they had, so callers preset their defaults.
bool ReadNumbers(const nlohmann::json& j, std::initializer_list<float*> outs, size_t required) {
  std::array<float, 4> values{};
  size_t i = 0;
  if (j.is_array()) {
    // An array with too many items is refused, whereas unknown keys in an object are ignored.
    if (j.size() < required || j.size() > outs.size()) return false;
    for (const auto& item : j) {
      if (!AsFloat(item, values[i++])) return false;
    }
  } else if (j.is_object()) {
    static constexpr const char* kKeys[] = {"x", "y", "z", "w"};
    for (; i < outs.size(); ++i) {
      auto it = j.find(kKeys[i]);
      if (it == j.end()) {
        if (i < required) return false;
        break;
      }
      if (!AsFloat(*it, values[i])) return false;
    }
  } else {
    return false;
  }
  // Writing waits until every item has passed, so a bad last item cannot leave a half-changed
  // target.
  for (size_t k = 0; k < i; ++k) *outs.begin()[k] = values[k];
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The result is a view into the caller's characters, valid as long as they are. The fixed blank
// set keeps the process locale out of it.
std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

struct NamedColor {
  std::string_view name;
  std::string_view hex;
};

// Names must be lower case, because ColorFromHex lowers the input alone before comparing.
constexpr NamedColor kNamedColors[] = {
    {"red", "FF0000"},    {"cyan", "00FFFF"},      {"blue", "0000FF"},   {"darkblue", "00008B"},
    {"lightblue", "ADD8E6"}, {"purple", "800080"}, {"yellow", "FFFF00"}, {"lime", "00FF00"},
    {"fuchsia", "FF00FF"}, {"white", "FFFFFF"},    {"silver", "C0C0C0"}, {"grey", "808080"},
    {"gray", "808080"},   {"black", "000000"},     {"orange", "FFA500"}, {"brown", "A52A2A"},
    {"maroon", "800000"}, {"green", "008000"},     {"olive", "808000"},  {"navy", "000080"},
    {"teal", "008080"},   {"aqua", "00FFFF"},      {"magenta", "FF00FF"},
};

// The pointer refers into obj, so it must not outlive or survive changes to it. A key holding JSON
// null still gives a non-null pointer; callers check the type themselves.
const nlohmann::json* Find(const nlohmann::json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  auto it = obj.find(std::string(key));
  return it == obj.end() ? nullptr : &*it;
}

template <class T>
std::optional<T> ParseEnglish(std::string_view text) {
  text = Trim(text);
  const bool plus = !text.empty() && text.front() == '+';
  // from_chars takes a minus but no plus. Remembering the plus lets the check below refuse "+-5",
  // which would otherwise read as -5.
  if (plus) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // from_chars takes "inf" and "nan"; a number here starts with one sign, then a digit or a point.
  const char first = !plus && text.front() == '-' && text.size() > 1 ? text[1] : text.front();
  if (!(first >= '0' && first <= '9') && first != '.') return std::nullopt;
  T value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
  // The number must use up the whole text: "12px" stops at the 'p' and gives nullopt. Values out
  // of T's range fail through ec.
  if (ec != std::errc() || ptr != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Builds the document from the parser's events, adding each value to its container once it is
// whole, so that at a parse error only the containers still open are unfinished.
class SalvagingBuilder {
 public:
  using json = nlohmann::json;

  explicit SalvagingBuilder(int keptLevels) : keptLevels_(keptLevels) {}

  // Stays discarded until an outermost value arrives, which is how callers learn that nothing
  // could be read.
  json root = json(json::value_t::discarded);
  std::optional<size_t> damagedAt;

  // These are the callbacks nlohmann's sax_parse calls; returning true lets the parser go on.
  bool null() { return Put(nullptr); }
  bool boolean(bool v) { return Put(v); }
  bool number_integer(json::number_integer_t v) { return Put(v); }
  bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
  bool number_float(json::number_float_t v, const json::string_t&) { return Put(v); }
  bool string(json::string_t& v) { return Put(std::move(v)); }
  bool binary(json::binary_t& v) { return Put(json::binary(std::move(v))); }
  bool start_object(size_t) { return Open(json::object()); }
  bool start_array(size_t) { return Open(json::array()); }
  bool key(json::string_t& k) {
    // The key waits in its object until the value is whole, so a key whose value never came adds
    // no member.
    open_.back().key = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool end_array() { return Close(); }
  bool parse_error(size_t position, const std::string&, const json::exception&) {
    damagedAt = position;
    // An open container's level is its place in the stack: the outermost is level 0.
    while (!open_.empty()) {
      Container unfinished = std::move(open_.back());
      // Popping first makes the stack size equal this container's level. With keptLevels 1,
      // {"a":1,"b":[true drops the array (level 1) and keeps {"a":1}; with 2 it gives
      // {"a":1,"b":[true]}. Going from the innermost outwards puts each kept child into its parent
      // before the parent is moved.
      open_.pop_back();
      if (static_cast<int>(open_.size()) < keptLevels_) Put(std::move(unfinished.value));
    }
    return false;
  }

 private:
  struct Container {
    json value;
    // For an object, the key its next value goes under, not the name of this container in its
    // parent.
    std::string key;
  };

  bool Put(json value) {
    if (open_.empty()) {
      root = std::move(value);
    } else if (Container& parent = open_.back(); parent.value.is_object()) {
      parent.value[parent.key] = std::move(value);
    } else {
      parent.value.push_back(std::move(value));
    }
    return true;
  }
  bool Open(json container) {
    open_.push_back({std::move(container), {}});
    return true;
  }
  bool Close() {
    Container done = std::move(open_.back());
    // The container must leave the stack before Put, which adds to whatever is on top: now its
    // parent, or root when none is left.
    open_.pop_back();
    return Put(std::move(done.value));
  }

  int keptLevels_;
  std::vector<Container> open_;
};

}  // namespace

std::string FormatNumber(double v) { return FormatGeneral(v); }

std::string FormatFloat(float v) { return FormatGeneral(v); }

std::optional<double> ParseNumber(std::string_view text) { return ParseEnglish<double>(text); }

std::optional<float> ParseFloat(std::string_view text) { return ParseEnglish<float>(text); }

nlohmann::ordered_json FloatToJson(float v) {
  if (!std::isfinite(v)) return nullptr;
  constexpr float kExactWhole = 16777216.0f;  // 2^24: every whole float below it is exact in int64
  // Whole floats from 2^24 on skip this and are written as doubles. Negative zero becomes 0.
  if (std::fabs(v) < kExactWhole && v == std::trunc(v)) return static_cast<int64_t>(v);
  std::array<char, 32> buffer{};
  auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  double shortest = 0;
  // For 0.3f the text is "0.3" and the double 0.3 is written, where a direct conversion would give
  // 0.30000001192092896.
  std::from_chars(buffer.data(), result.ptr, shortest);
  // JSON readers take numbers as doubles; the double of the shortest text turns back into v for
  // every float but a handful, and those are written with all the digits of their double.
  if (static_cast<float>(shortest) != v) shortest = v;
  return shortest;
}

nlohmann::json ParseSalvaging(std::string_view text, int keptLevels, std::optional<size_t>& damagedAt) {
  auto parse = [&](std::string_view part) {
    SalvagingBuilder builder(keptLevels);
    nlohmann::json::sax_parse(part, &builder);
    // The parser counts the characters it took, the offending one included.
    damagedAt = builder.damagedAt;
    // Turns the count into a zero-based offset capped at the text's size; an offset equal to the
    // size means the text ran out.
    if (damagedAt) damagedAt = std::min(*damagedAt > 0 ? *damagedAt - 1 : 0, part.size());
    return std::move(builder.root);
  };
  // Text in the plain form the game writes, the common case, is read by the quick reader; other
  // sound text goes through the library's own tree builder. Both make the same tree as the
  // salvaging builder (the last of repeated keys wins in all three) with less work per value.
  if (std::optional<nlohmann::json> plain = ReadPlainJson(text)) {
    damagedAt.reset();
    return std::move(*plain);
  }
  nlohmann::json whole = nlohmann::json::parse(text, nullptr, false);
  if (!whole.is_discarded()) {
    damagedAt.reset();
    return whole;
  }
  nlohmann::json kept = parse(text);
  // A number that ends a cut-off text may be cut itself ("42" cut to "4"): it is not kept.
  auto inNumber = [](char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'; };
  // Damage before the end leaves the last characters out of question, so the first result stands.
  // For "[1,42" the 42 is stripped, "[1," is read again and gives [1] with damagedAt 3.
  if (damagedAt != text.size() || text.empty() || !inNumber(text.back())) return kept;
  std::string_view before = text;
  while (!before.empty() && inNumber(before.back())) before.remove_suffix(1);
  kept = parse(before);
  // Replaces what the second parse reported, so the damage starts where the dropped number began.
  damagedAt = before.size();
  return kept;
}

// Components are widened to doubles without FloatToJson's shortening. Their order is the one
// ReadNumbers expects from an array.
nlohmann::json ToJson(Vec2 v) { return nlohmann::json::array({v.x, v.y}); }
nlohmann::json ToJson(Vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }
nlohmann::json ToJson(Quat q) { return nlohmann::json::array({q.x, q.y, q.z, q.w}); }

bool FromJson(const nlohmann::json& j, Vec2& out) { return ReadNumbers(j, {&out.x, &out.y}, 2); }

bool FromJson(const nlohmann::json& j, Vec3& out) {
  // z starts at 0 rather than at out.z, so reading [1, 2] into (5, 6, 7) gives (1, 2, 0).
  Vec3 v{out.x, out.y, 0};
  if (!ReadNumbers(j, {&v.x, &v.y, &v.z}, 2)) return false;
  out = v;
  return true;
}

bool FromJson(const nlohmann::json& j, Quat& out) { return ReadNumbers(j, {&out.x, &out.y, &out.z, &out.w}, 4); }

bool FromJson(const nlohmann::json& j, Color& out) {
  if (j.is_string()) {
    auto c = ColorFromHex(j.get_ref<const std::string&>());
    if (!c) return false;
    out = *c;
    return true;
  }
  // Opaque unless the input says otherwise. Channels are not clamped here; ColorToHex does that
  // when writing.
  Color c{0, 0, 0, 1};
  if (j.is_array()) {
    if (!ReadNumbers(j, {&c.r, &c.g, &c.b, &c.a}, 3)) return false;
  } else if (j.is_object()) {
    static constexpr const char* kKeys[] = {"r", "g", "b", "a"};
    float* channels[] = {&c.r, &c.g, &c.b, &c.a};
    for (size_t i = 0; i < 4; ++i) {
      auto it = j.find(kKeys[i]);
      // Alpha alone may be missing; if present it must be a number like the others.
      if (it == j.end() && i == 3) break;
      if (it == j.end() || !AsFloat(*it, *channels[i])) return false;
    }
  } else {
    return false;
  }
  out = c;
  return true;
}

std::string ColorToHex(Color c) {
  auto byte = [](float v) {
    if (!(v > 0)) return 0;  // also NaN
    // Clamping to 1 keeps each channel at two digits. Halves round up: 0.5 gives 127.5, then 128,
    // written "80".
    return static_cast<int>(std::lround(std::min(v, 1.0f) * 255.0f));
  };
  return fmt::format("{:02X}{:02X}{:02X}{:02X}", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
}

std::optional<Color> ColorFromHex(std::string_view text) {
  text = Trim(text);
  if (!text.empty() && text.front() == '#') {
    // A leading '#' rules out names, so "#red" fails on its length.
    text.remove_prefix(1);
  } else {
    for (const auto& named : kNamedColors) {
      // Equal lengths are checked first because std::equal reads as many characters from the name
      // as the text has.
      if (named.name.size() == text.size() &&
          std::equal(text.begin(), text.end(), named.name.begin(),
                     [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; })) {
        // The table's hex text matches no name, so this goes one call deep.
        return ColorFromHex(named.hex);
      }
    }
  }
  if (text.size() != 6 && text.size() != 8) return std::nullopt;
  // Six digits fill three channels and leave alpha at 1. The even length checked above keeps
  // text[i + 1] in range.
  std::array<float, 4> channels{0, 0, 0, 1};
  for (size_t i = 0; i < text.size(); i += 2) {
    const int hi = HexDigit(text[i]);
    const int lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

float GetFloat(const nlohmann::json& obj, std::string_view key, float def) {
  const auto* v = Find(obj, key);
  if (v == nullptr) return def;
  float f = def;
  if (v->is_number()) return AsFloat(*v, f) ? f : def;
  if (!v->is_string()) return def;
  auto d = ParseNumber(v->get_ref<const std::string&>());
  // The range is tested on the double, so text such as "1e39" gives def instead of an overflowing
  // cast.
  return d && std::fabs(*d) <= std::numeric_limits<float>::max() ? static_cast<float>(*d) : def;
}

int GetInt(const nlohmann::json& obj, std::string_view key, int def) {
  const auto* v = Find(obj, key);
  if (v == nullptr) return def;
  std::optional<double> number;
  if (v->is_number_integer()) {
    // A JSON integer such as 3000000000 does not fit an int and gives def.
    if (*v >= std::numeric_limits<int>::min() && *v <= std::numeric_limits<int>::max()) return v->get<int>();
    return def;
  }
  if (v->is_number_float()) number = v->get<double>();
  if (v->is_string()) number = ParseNumber(v->get_ref<const std::string&>());
  // Floats and text share this test: 7.0 and "7" give 7, 7.5 gives def. The range check must
  // precede the cast, which is undefined for doubles outside int.
  if (!number || *number != std::trunc(*number) || *number < std::numeric_limits<int>::min() ||
      *number > std::numeric_limits<int>::max()) {
    return def;
  }
  return static_cast<int>(*number);
}

bool GetBool(const nlohmann::json& obj, std::string_view key, bool def) {
  const auto* v = Find(obj, key);
  // No conversion takes place: 1 and "true" both give def.
  return v != nullptr && v->is_boolean() ? v->get<bool>() : def;
}

std::string GetString(const nlohmann::json& obj, std::string_view key, std::string def) {
  const auto* v = Find(obj, key);
  return v != nullptr && v->is_string() ? v->get<std::string>() : def;
}

}  // namespace engine
