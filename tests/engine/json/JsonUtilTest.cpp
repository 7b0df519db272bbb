/*
 * Checks the JSON helpers that turn numbers, vectors and colours into text or JSON and back. Much
 * of it is table driven: a row holds an input and the expected result, and the failing input is
 * printed with the failure. Two rules run through the tests: what is written reads back as the
 * same value, and input that can't be read is refused, with an empty optional, a false result that
 * leaves the output untouched, or the caller's default.
 */
#include "engine/json/JsonUtil.h"

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Pins the exact text. Numbers from 0.0001 up to below 1e15 are written plainly; smaller and
// larger ones get an exponent with a sign and at least two digits, so 1e-5 becomes 1E-05 and 1e15
// becomes 1E+15.
TEST(JsonUtilTest, FormatNumberTable) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {1, "1"},
      {-1, "-1"},
      {0.5, "0.5"},
      {-3.25, "-3.25"},
      {1234567, "1234567"},
      {0.1, "0.1"},
      {0.0001, "0.0001"},
      {1e-5, "1E-05"},
      {-2.5e-7, "-2.5E-07"},
      {123456789012345, "123456789012345"},
      {1e15, "1E+15"},
      {123456789012345678.0, "1.2345678901234568E+17"},
      {1.5e20, "1.5E+20"},
      {1e100, "1E+100"},
      {100, "100"},
      {1.0 / 3, "0.3333333333333333"},
      {12.5, "12.5"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FormatNumber(c.value), c.text) << c.text;
    // Zeros are left out of the way back: -0.0 is written as "0", so its sign is gone.
    if (c.value != 0) {
      EXPECT_EQ(ParseNumber(FormatNumber(c.value)), c.value) << c.text;
    }
  }
  // The digits are the shortest for a float. Widened to a double first, 0.1f would come out as
  // 0.10000000149011612.
  EXPECT_EQ(FormatFloat(0.1f), "0.1");
  EXPECT_EQ(FormatFloat(-2.75f), "-2.75");
}

// Blanks around the number and one leading plus are accepted. Words, hex, a decimal comma, inner
// blanks and values too large for a double, such as 1e999, give an empty optional rather than NaN
// or infinity.
TEST(JsonUtilTest, ParseNumberAcceptsOnlyEnglishNumberText) {
  struct Case {
    const char* text;
    std::optional<double> value;
  };
  const Case cases[] = {
      {"1", 1.0},     {" 2.5\t", 2.5}, {"-3", -3.0},        {"+4", 4.0},          {"1E-05", 1e-5},
      {"1e3", 1e3},   {".5", 0.5},     {"1,5", std::nullopt}, {"", std::nullopt},  {"  ", std::nullopt},
      {"abc", std::nullopt}, {"NaN", std::nullopt}, {"nan", std::nullopt}, {"inf", std::nullopt},
      {"-Infinity", std::nullopt}, {"1e999", std::nullopt}, {"+-1", std::nullopt}, {"--1", std::nullopt},
      {"0x10", std::nullopt}, {"1 2", std::nullopt}, {"-", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ParseNumber(c.text), c.value) << '"' << c.text << '"';
}

// Every float read back from its text, as a string (FormatFloat, ParseFloat) or as a JSON number
// (FloatToJson, read back through a double), is the very same float.
TEST(JsonUtilTest, FloatsReadBackExactlyFromTheirShortestText) {
  std::vector<float> values = {1.9f, 1.95f, 0.3001f, -5.4999995f, 0.70710677f, 1e-5f, 123456.79f, 16777216.f,
                               7.038531e-26f, std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                               std::numeric_limits<float>::denorm_min(), -0.f};
  // A spread over every exponent: each step changes the bit pattern by a large odd amount.
  for (uint32_t bits = 0x00000001; bits < 0x7f800000; bits += 0x0001f3a7) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    values.push_back(v);
    values.push_back(-v);
  }
  for (float v : values) {
    EXPECT_EQ(ParseFloat(FormatFloat(v)), v) << FormatFloat(v);
    // Going through dump and parse tests the text that would be stored, not just the value held in
    // memory.
    const json written = json::parse(FloatToJson(v).dump());
    ASSERT_TRUE(written.is_number()) << FormatFloat(v);
    EXPECT_EQ(written.get<float>(), v) << written.dump();
  }
  // Whole floats are written without a fraction, which is why the check above asks for a number
  // and not for a floating-point one.
  EXPECT_EQ(FloatToJson(1.f).dump(), "1");
  EXPECT_EQ(FloatToJson(-3.f).dump(), "-3");
  EXPECT_EQ(FloatToJson(0.1f).dump(), "0.1");
  EXPECT_EQ(FloatToJson(0.70710677f).dump(), "0.70710677");
  EXPECT_EQ(FloatToJson(1.9f).dump(), "1.9");
  // JSON has no NaN or infinity, so both become null.
  EXPECT_EQ(FloatToJson(std::nanf("")).dump(), "null");
  EXPECT_EQ(FloatToJson(-std::numeric_limits<float>::infinity()).dump(), "null");
}

TEST(JsonUtilTest, ParseFloatRefusesWhatNoFloatHolds) {
  // 1e39 and -3.4028236E+38 lie outside the float range, and 1e-50 would shrink to zero. They are
  // refused instead of turning into infinity or 0.
  const char* refused[] = {"1e39", "-3.4028236E+38", "1e-50", "NaN", "Infinity", "1,5", "", "0x1p3"};
  for (const char* text : refused) EXPECT_EQ(ParseFloat(text), std::nullopt) << text;
  EXPECT_EQ(ParseFloat("3.4028235E+38"), std::numeric_limits<float>::max());
  EXPECT_EQ(ParseFloat(" -2.5 "), -2.5f);
  EXPECT_EQ(ParseFloat("1E-05"), 1e-5f);
}

// A document damaged part-way keeps what was whole before the damage, and the containers open at
// the damage down to the asked level.
TEST(JsonUtilTest, ParseSalvagingKeepsWhatCameBeforeTheDamage) {
  struct Case {
    const char* text;
    // Levels count from the root as 1. In {"x":3,"items":[{"a":1},{"b":2 the items array is level
    // 2 and the broken element level 3: with 2 the array stays with its first element, with 1 the
    // whole of items goes and just x is left.
    int keptLevels;
    const char* kept;  // nullptr: nothing could be read
    bool damaged;
  } cases[] = {
      {R"({"items":[{"a":1},{"b":2}],"x":3})", 2, R"({"items":[{"a":1},{"b":2}],"x":3})", false},
      {R"({"items":[{"a":1},{"b":2},{"c":)", 2, R"({"items":[{"a":1},{"b":2}]})", true},
      {R"({"items":[{"a":1},{"b":2},{"c":3}, oops]})", 2, R"({"items":[{"a":1},{"b":2},{"c":3}]})", true},
      {R"({"x":3,"items":[{"a":1},{"b":[1,2)", 2, R"({"items":[{"a":1}],"x":3})", true},
      {R"({"x":3,"items":[{"a":1}],"y":{"z":)", 2, R"({"items":[{"a":1}],"x":3,"y":{}})", true},
      {R"({"x":3,"items":[{"a":1},{"b":2)", 1, R"({"x":3})", true},
      {R"({"int":{"COUNT":7,"fixed":1,"la)", 2, R"({"int":{"COUNT":7,"fixed":1}})", true},
      {R"({"a":1} trailing)", 2, R"({"a":1})", true},
      {R"([1,2,)", 1, "[1,2]", true},
      {R"({"int":{"COUNT":7,"coins":42)", 2, R"({"int":{"COUNT":7}})", true},  // 42 may have been 4217
      {R"({"float":{"v":0.5e)", 2, R"({"float":{}})", true},
      {"42", 1, "42", false},
      {"", 2, nullptr, true},
      {"garbage", 2, nullptr, true},
  };
  for (const Case& c : cases) {
    std::optional<size_t> damagedAt;
    const json kept = ParseSalvaging(c.text, c.keptLevels, damagedAt);
    EXPECT_EQ(damagedAt.has_value(), c.damaged) << c.text;
    // A discarded value, not null, marks text from which nothing could be read, since null is
    // itself a valid document.
    if (c.kept) EXPECT_EQ(kept, json::parse(c.kept)) << c.text;
    else EXPECT_TRUE(kept.is_discarded()) << c.text;
  }
  std::optional<size_t> damagedAt;
  ParseSalvaging(R"({"a":[1,)", 2, damagedAt);
  // The offset counts bytes from 0. The text is 8 bytes long, so damage at 8 means that it ended
  // too early; a smaller offset points at the offending byte.
  EXPECT_EQ(damagedAt, 8u) << "cut off at its end";
  ParseSalvaging(R"({"a":x})", 2, damagedAt);
  EXPECT_EQ(damagedAt, 5u) << "broken at the x";
}

TEST(JsonUtilTest, NumbersIgnoreTheProcessLocale) {
  // With a null name setlocale just reports the current locale. The result is copied into a string
  // because later setlocale calls may overwrite the buffer it points to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  const char* german[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE"};
  bool set = false;
  for (const char* name : german) {
    // Locale names differ between systems, so the first one that is accepted is used. German
    // writes 0.5 as 0,5, which would show up in text made by locale-aware functions.
    if (std::setlocale(LC_ALL, name) != nullptr) {
      set = true;
      break;
    }
  }
  if (!set) GTEST_SKIP() << "no German locale installed";
  // These checks are EXPECTs so that a failure still reaches the line that restores the locale;
  // the setting is shared by the whole process.
  EXPECT_EQ(FormatNumber(0.5), "0.5");
  EXPECT_EQ(ParseNumber("0.5"), 0.5);
  EXPECT_EQ(ParseNumber("0,5"), std::nullopt);
  std::setlocale(LC_ALL, previous.c_str());
}

TEST(JsonUtilTest, VectorsRoundTripAndBadShapesLeaveOutUnchanged) {
  Vec3 v3;
  ASSERT_TRUE(FromJson(ToJson(Vec3{1, -2, 3.5f}), v3));
  EXPECT_EQ(v3, (Vec3{1, -2, 3.5f}));
  // Two numbers are enough for a Vec3. The missing z is set to 0 and doesn't keep the 3.5 read
  // before.
  ASSERT_TRUE(FromJson(json::parse("[4, 5]"), v3));
  EXPECT_EQ(v3, (Vec3{4, 5, 0}));
  ASSERT_TRUE(FromJson(json::parse(R"({"x": 1, "y": 2, "z": 3})"), v3));
  EXPECT_EQ(v3, (Vec3{1, 2, 3}));

  Vec2 v2;
  ASSERT_TRUE(FromJson(ToJson(Vec2{0.25f, 8}), v2));
  EXPECT_EQ(v2, (Vec2{0.25f, 8}));

  Quat q;
  ASSERT_TRUE(FromJson(ToJson(Quat{0.1f, 0.2f, 0.3f, 0.9f}), q));
  EXPECT_EQ(q.w, 0.9f);
  ASSERT_TRUE(FromJson(json::parse(R"({"x": 0, "y": 0, "z": 1, "w": 0})"), q));
  EXPECT_EQ(q.z, 1.0f);

  // The rows cover too few and too many elements, an element or member of the wrong type, a
  // missing member, the wrong kind of value, and 1e300, which no float can hold.
  const char* bad[] = {"[1]", "[1, \"2\", 3]", "[1, 2, 3, 4, 5]", "{\"x\": 1}", "{\"x\": 1, \"y\": true}",
                       "\"1,2,3\"", "null", "[1e300, 0]"};
  for (const char* text : bad) {
    // Starting from 7, 8, 9 reveals a reader that stores x before it finds a later element bad.
    Vec3 keep{7, 8, 9};
    EXPECT_FALSE(FromJson(json::parse(text), keep)) << text;
    EXPECT_EQ(keep, (Vec3{7, 8, 9})) << text;
  }
  Vec2 keep2{7, 8};
  // The third number that a Vec3 accepts is refused for a Vec2.
  EXPECT_FALSE(FromJson(json::parse("[1, 2, 3]"), keep2));
  EXPECT_EQ(keep2, (Vec2{7, 8}));
  Quat keepQ;
  EXPECT_FALSE(FromJson(json::parse("[1, 2, 3]"), keepQ));
  // A new Quat has w = 1, so a failed read leaves that default in place.
  EXPECT_EQ(keepQ.w, 1.0f);
}

TEST(JsonUtilTest, ColorHexRoundTripAndNames) {
  const Color c{1, 0.5f, 0, 0.25f};
  // Channels are scaled by 255 and rounded: 0.5 gives 127.5, written as 80, and 0.25 gives 63.75,
  // written as 40.
  EXPECT_EQ(ColorToHex(c), "FF800040");
  auto back = ColorFromHex(ColorToHex(c));
  ASSERT_TRUE(back);
  // Compared as hex because the way back gives 128/255, not exactly 0.5.
  EXPECT_EQ(ColorToHex(*back), "FF800040");
  // Values outside 0 to 1 are clamped, and NaN counts as 0.
  EXPECT_EQ(ColorToHex(Color{2, -1, NAN, 1}), "FF0000FF");

  struct Case {
    const char* text;
    const char* hex;  // nullptr: refused
  };
  // Six digits imply alpha FF, and case doesn't matter for digits or names. A # must be followed
  // by digits, so "#red" is refused. Note that green is the half-bright 008000, while lime is
  // 00FF00.
  const Case cases[] = {
      {"#ff8000", "FF8000FF"}, {"FF800040", "FF800040"}, {"#Ab12Cd80", "AB12CD80"}, {"red", "FF0000FF"},
      {"Cyan", "00FFFFFF"},    {"GREY", "808080FF"},     {"gray", "808080FF"},     {"lime", "00FF00FF"},
      {"green", "008000FF"},   {"magenta", "FF00FFFF"},  {"orange", "FFA500FF"},  {"navy", "000080FF"},
      {"", nullptr},           {"#", nullptr},           {"#12345", nullptr},      {"12345G", nullptr},
      {"#red", nullptr},       {"pink", nullptr},        {"#1234567", nullptr},
  };
  for (const auto& cs : cases) {
    auto parsed = ColorFromHex(cs.text);
    // A refused text becomes an empty string on both sides, so one comparison covers both
    // outcomes.
    EXPECT_EQ(parsed ? ColorToHex(*parsed) : std::string(), cs.hex ? cs.hex : "") << cs.text;
  }
  const char* names[] = {"red", "cyan", "blue", "darkblue", "lightblue", "purple", "yellow", "lime",
                         "fuchsia", "white", "silver", "grey", "gray", "black", "orange", "brown",
                         "maroon", "green", "olive", "navy", "teal", "aqua", "magenta"};
  for (const char* name : names) EXPECT_TRUE(ColorFromHex(name)) << name;

  Color fromJson;
  ASSERT_TRUE(FromJson(json("#00FF00"), fromJson));
  EXPECT_EQ(fromJson, Color(0, 1, 0, 1));
  // With three numbers alpha becomes 1, although fromJson could hold another value from before.
  ASSERT_TRUE(FromJson(json::parse("[0.5, 0.5, 0.5]"), fromJson));
  EXPECT_EQ(fromJson, Color(0.5f, 0.5f, 0.5f, 1));
  ASSERT_TRUE(FromJson(json::parse(R"({"r": 1, "g": 0, "b": 0, "a": 0.5})"), fromJson));
  EXPECT_EQ(fromJson, Color(1, 0, 0, 0.5f));
  EXPECT_FALSE(FromJson(json::parse("[1, 0]"), fromJson));
  EXPECT_FALSE(FromJson(json("nocolour"), fromJson));
  // Still the colour read three steps earlier: neither failed read touched it.
  EXPECT_EQ(fromJson, Color(1, 0, 0, 0.5f));
}

// Numeric getters also take numbers written as strings, by the rules of number text: " 2.25 " is
// read, "1,5" is not.
TEST(JsonUtilTest, TypedGettersDefaultOnMissingOrWrongType) {
  const json obj = json::parse(R"({"f": 1.5, "i": 7, "fi": 3.0, "half": 2.5, "big": 1e12, "sf": " 2.25 ",
                                   "si": "12", "bad": "1,5", "b": true, "s": "text", "n": null})");
  EXPECT_EQ(GetFloat(obj, "f", -1), 1.5f);
  EXPECT_EQ(GetFloat(obj, "i", -1), 7.0f);
  EXPECT_EQ(GetFloat(obj, "sf", -1), 2.25f);
  EXPECT_EQ(GetFloat(obj, "bad", -1), -1);
  EXPECT_EQ(GetFloat(obj, "b", -1), -1);
  EXPECT_EQ(GetFloat(obj, "missing", -1), -1);

  EXPECT_EQ(GetInt(obj, "i", -1), 7);
  // 3.0 is whole and so is a valid int; 2.5 isn't rounded, and 1e12 is too large for an int, so
  // both give the default.
  EXPECT_EQ(GetInt(obj, "fi", -1), 3);
  EXPECT_EQ(GetInt(obj, "half", -1), -1);
  EXPECT_EQ(GetInt(obj, "big", -1), -1);
  EXPECT_EQ(GetInt(obj, "si", -1), 12);
  EXPECT_EQ(GetInt(obj, "n", -1), -1);

  EXPECT_TRUE(GetBool(obj, "b", false));
  // There is no conversion between kinds here: 7 isn't true, and in the string check below it
  // doesn't become "7".
  EXPECT_FALSE(GetBool(obj, "i", false));
  EXPECT_EQ(GetString(obj, "s", "d"), "text");
  EXPECT_EQ(GetString(obj, "i", "d"), "d");
  // Asking an array for a key gives the default instead of throwing.
  EXPECT_EQ(GetInt(json::array({1}), "i", -1), -1);
}

}  // namespace
}  // namespace engine
