/*
 * Checks a JSON reader that handles a plain subset of JSON against the nlohmann library, which
 * serves as the reference. Text in the plain form must give the same tree as the library, down to
 * number types and bits; other text must give an empty optional, whether it is sound or damaged.
 * ParseJson and ParseSalvaging are then checked to give the library's result for such text. The
 * last test repeats the comparison on generated documents.
 */
#include "engine/json/PlainJsonReader.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/json/JsonUtil.h"

namespace engine {
namespace {

using nlohmann::json;

// Equal as trees and in every value's type: 1 read as unsigned is not 1 read as signed, and 0.0
// is not -0.0 (the library's == takes both pairs for equal).
::testing::AssertionResult SameTree(const json& a, const json& b, const std::string& at = "") {
  if (a.type() != b.type())
    return ::testing::AssertionFailure() << "at '" << at << "': " << a.type_name() << " " << a.dump() << " vs "
                                         << b.type_name() << " " << b.dump();
  if (a.is_object()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': sizes differ";
    // The library keeps object members sorted by key, so equal objects list them in the same
    // order. The size check above keeps ib from running past its end.
    for (auto ia = a.begin(), ib = b.begin(); ia != a.end(); ++ia, ++ib) {
      if (ia.key() != ib.key()) return ::testing::AssertionFailure() << "at '" << at << "': keys differ";
      // The path grows with each level, so a failure names its place, such as /items/0/rot.
      if (auto r = SameTree(*ia, *ib, at + "/" + ia.key()); !r) return r;
    }
    return ::testing::AssertionSuccess();
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "at '" << at << "': sizes differ";
    for (size_t i = 0; i < a.size(); ++i)
      if (auto r = SameTree(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
    return ::testing::AssertionSuccess();
  }
  if (a.is_number_float()) {
    // The types were found equal above, so b is a floating-point number as well.
    const double x = a.get<double>(), y = b.get<double>();
    if (std::memcmp(&x, &y, sizeof x) != 0)
      return ::testing::AssertionFailure() << "at '" << at << "': " << x << " vs " << y;
    return ::testing::AssertionSuccess();
  }
  if (a != b) return ::testing::AssertionFailure() << "at '" << at << "': " << a.dump() << " vs " << b.dump();
  return ::testing::AssertionSuccess();
}

TEST(PlainJsonReaderTest, ReadsThePlainFormAsTheLibraryDoes) {
  // The rows include the ends of the unsigned and signed 64-bit ranges, the largest and smallest
  // normal doubles, blanks between tokens, the short escapes, and a repeated key, where the
  // library's choice of value has to be matched.
  const char* texts[] = {
      "{}",
      "[]",
      "  \t\r\n{ \"a\" : 1 , \"b\" : [ ] }\n",
      R"({"items":[{"name":"Ball","pos_x":"-11.5","rot":[0,0,0,1]}],"cameraPosition":0})",
      "0",
      "-0",
      "-0.0",
      "0.0",
      "17",
      "-17",
      "18446744073709551615",
      "9223372036854775807",
      "-9223372036854775808",
      "1.5",
      "-2.25e-3",
      "1E5",
      "1e+5",
      "6.02214076e23",
      "0.1",
      "3.4028234663852886e+38",
      "1.7976931348623157e308",
      "2.2250738585072014e-308",
      "true",
      "false",
      "null",
      "\"\"",
      R"("plain text")",
      R"("a \"quoted\" \\ slash \/ b\bf\fn\nr\rt\t")",
      "\"Teddy \xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8E\x88\"",
      R"({"a":1,"a":2})",
      R"({"b":{"c":[1,[2,[3,{}]]]},"a":null})",
      R"([1,-1,1.0,-1.0,true,"1"])",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    std::optional<json> plain = ReadPlainJson(text);
    // Asserted, because the next line dereferences the optional.
    ASSERT_TRUE(plain.has_value());
    EXPECT_TRUE(SameTree(*plain, json::parse(text)));
  }
}

TEST(PlainJsonReaderTest, LeavesOtherTextToTheLibrary) {
  // One array more than the plain reader's depth limit. The brackets balance, so the depth alone
  // makes it decline.
  const std::string deep = std::string(plain_json::kMaxDepth + 1, '[') + std::string(plain_json::kMaxDepth + 1, ']');
  // Held as std::string because one row contains a nul byte: its length of 12 is given explicitly,
  // as a plain C string would end at the nul.
  const std::string texts[] = {
      // Sound JSON outside the plain form: the library reads it.
      R"("caf\u00e9")",
      R"("\ud83c\udf88")",
      "18446744073709551616",
      "-9223372036854775809",
      "1e400",
      "\xEF\xBB\xBF{}",
      deep,
      // Damaged text: the library reports it.
      "",
      "   ",
      "{",
      R"({"a":1,})",
      "[1,]",
      R"({"a" 1})",
      "01",
      "1.",
      ".5",
      "-",
      "1e",
      "+1",
      "tru",
      "nul",
      "NaN",
      "{} x",
      "\"open",
      "\"tab\there\"",
      R"("bad \x escape")",
      "\"\xC0\x80\"",
      "\"\xED\xA0\x80\"",
      "\"\xF5\x80\x80\x80\"",
      "\"\xE2\x82\"",
      std::string("\"nul\0inside\"", 12),
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(ReadPlainJson(text).has_value());
    // Whatever the library makes of it, reading through the salvaging entry point gives that.
    const json library = json::parse(text, nullptr, false);
    // Parsed with exceptions off, so a failure shows as a discarded value. ParseJson must then be
    // discarded too, and there is no tree to compare.
    if (library.is_discarded()) {
      EXPECT_TRUE(ParseJson(text).is_discarded());
      continue;
    }
    std::optional<size_t> damagedAt;
    EXPECT_TRUE(SameTree(ParseSalvaging(text, 2, damagedAt), library));
    // Being outside the plain form is not damage: text that the library reads whole must not be
    // reported as damaged.
    EXPECT_FALSE(damagedAt.has_value());
    EXPECT_TRUE(SameTree(ParseJson(text), library));
  }
}

// Documents as the game writes them (the library's dump), with numbers of every kind and strings
// of every byte the plain form takes, read back the same as by the library.
TEST(PlainJsonReaderTest, ReadsRandomDumpsAsTheLibraryDoes) {
  // The fixed seed gives the same documents in each run, so a failure can be repeated.
  std::mt19937_64 random(12345);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
  // Covers the number types apart: unsigned and signed 64-bit values, small integers of both
  // signs, doubles from random bits, and floats that are multiples of 1/64.
  auto number = [&]() -> json {
    switch (pick(5)) {
      case 0: return random();
      case 1: return static_cast<int64_t>(random());
      case 2: return pick(200) - 100;
      case 3: {
        double d;
        uint64_t bits = random();
        std::memcpy(&d, &bits, sizeof d);
        // Random bits can form NaN or infinity, which JSON can't express; dump would write null
        // for them.
        return std::isfinite(d) ? d : 0.5;
      }
      default: return static_cast<float>(pick(100000)) / 64.0f;
    }
  };
  // Joins up to five pieces. Quotes, backslashes and control characters make dump write escapes,
  // which the plain reader has to undo.
  auto text = [&]() {
    static const char* pieces[] = {"a", "Ball", " ", "\"", "\\", "/", "\n", "\t", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x8E\x88"};
    std::string s;
    for (int i = pick(6); i > 0; --i) s += pieces[pick(11)];
    return s;
  };
  // A std::function, since the lambda has to call itself by name.
  std::function<json(int)> value = [&](int depth) -> json {
    // Beyond depth 4 just the first four cases can be picked, and those hold no children, so the
    // nesting ends at depth 5.
    switch (depth > 4 ? pick(4) : pick(6)) {
      case 0: return number();
      case 1: return text();
      case 2: return pick(2) == 0 ? json(pick(2) == 0) : json(nullptr);
      case 3: return number();
      case 4: {
        json o = json::object();
        // text() can repeat a key, which overwrites the earlier member, so an object may end up
        // with fewer members than rounds.
        for (int i = pick(5); i > 0; --i) o[text()] = value(depth + 1);
        return o;
      }
      default: {
        json a = json::array();
        for (int i = pick(5); i > 0; --i) a.push_back(value(depth + 1));
        return a;
      }
    }
  };
  for (int round = 0; round < 300; ++round) {
    // Each third document is indented by 2, the others are compact, so both layouts are read.
    const std::string dumped = value(0).dump(round % 3 == 0 ? 2 : -1);
    SCOPED_TRACE(dumped);
    std::optional<json> plain = ReadPlainJson(dumped);
    ASSERT_TRUE(plain.has_value());
    ASSERT_TRUE(SameTree(*plain, json::parse(dumped)));
    ASSERT_TRUE(SameTree(ParseJson(dumped), *plain));
  }
}

}  // namespace
}  // namespace engine
