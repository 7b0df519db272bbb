/*
 * Checks that typed settings survive on disk, and what becomes of them when the file is damaged.
 * Most tests write a file or save settings, then open a new Preferences on the same folder, since
 * only a fresh instance shows what really reached the disk. A damaged file is set aside under a
 * .corrupt name, and the settings read before the damage are kept.
 */
#include "engine/platform/Preferences.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "TempFolder.h"

namespace engine {
namespace {

class PreferencesTest : public ::testing::Test {
 protected:
  test::TempFolder temp;
  Log log;
  // Uses temp and log, so it is declared after them.
  FileSystem fs{temp.Path(), temp.Path() / "content", log};
};

TEST_F(PreferencesTest, ValuesSurviveIntoANewInstance) {
  {
    Preferences prefs(fs, log);
    prefs.SetInt("coins", 42);
    prefs.SetFloat("volume", 0.1f);
    prefs.SetString("name", "Tovik \"the\" bear");
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("unsaved", 7);  // saved by the destructor
  }
  Preferences again(fs, log);
  EXPECT_EQ(again.GetInt("coins"), 42);
  // Compared exactly: 0.1f must come back as the same float after its trip through text.
  EXPECT_EQ(again.GetFloat("volume"), 0.1f);
  EXPECT_EQ(again.GetString("name"), "Tovik \"the\" bear");
  EXPECT_EQ(again.GetInt("unsaved"), 7);
  EXPECT_FALSE(again.HasKey("gone"));
  again.DeleteAll();
  EXPECT_FALSE(again.HasKey("coins"));
}

TEST_F(PreferencesTest, TypesStayDistinct) {
  Preferences prefs(fs, log);
  prefs.SetInt("n", 3);
  // The key exists but holds an int, so the float getter returns the caller's default instead of
  // converting.
  EXPECT_EQ(prefs.GetFloat("n", -1), -1);
  EXPECT_EQ(prefs.GetString("n", "def"), "def");
  prefs.SetFloat("n", 2.5f);  // a new type replaces the old value
  EXPECT_EQ(prefs.GetInt("n", -1), -1);
  EXPECT_EQ(prefs.GetFloat("n"), 2.5f);
  EXPECT_EQ(prefs.GetInt("missing", 9), 9);
}

TEST_F(PreferencesTest, CorruptFileIsSetAsideAndStartsEmpty) {
  // The text breaks off right after the 4, so nothing tells whether the number was complete, and
  // coins is not recovered.
  ASSERT_TRUE(fs.WriteAllText(temp.Path() / "preferences.json", "{\"int\": {\"coins\": 4"));
  Preferences prefs(fs, log);
  EXPECT_FALSE(prefs.HasKey("coins"));
  EXPECT_TRUE(log.Contains("preferences.json"));
  EXPECT_EQ(fs.ReadAllText(temp.Path() / "preferences.json.corrupt"), "{\"int\": {\"coins\": 4");
  prefs.SetInt("coins", 5);
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Preferences(fs, log).GetInt("coins"), 5);
}

// A damaged file gives back every setting read whole before the damage; the recovered settings are
// written again at once and each damaged file is kept, the oldest under the lowest number.
TEST_F(PreferencesTest, ADamagedFileIsRecoveredSettingBySetting) {
  // Recovery stops at the first damage. In the second text c and s are well formed but come after
  // the bare word oops, so they are lost too. In the last one 1234 might have had more digits, so
  // big is dropped.
  struct Case {
    const char* text;
    std::vector<std::string> recovered;
    std::vector<std::string> lost;
  } cases[] = {
      {R"({"float": {"v": 0.5}, "int": {"COUNT": 7, "isLocalizationIssueFixed": 1, "lastGen)",
       {"v", "COUNT", "isLocalizationIssueFixed"}, {"lastGeneratedIndex"}},
      {R"({"int": {"a": 1, "b": oops, "c": 3}, "string": {"s": "t"}})", {"a"}, {"b", "c", "s"}},
      {R"({"int": {"a": 1}, "string": {"s": "cut in the mid)", {"a"}, {"s"}},
      {R"({"int": {"a": 1, "big": 1234)", {"a"}, {"big"}},
  };
  const auto file = temp.Path() / "preferences.json";
  std::vector<std::string> kept;
  for (const Case& c : cases) {
    ASSERT_TRUE(fs.WriteAllText(file, c.text));
    {
      Preferences prefs(fs, log);
      for (const auto& key : c.recovered) EXPECT_TRUE(prefs.HasKey(key)) << key << " of " << c.text;
      for (const auto& key : c.lost) EXPECT_FALSE(prefs.HasKey(key)) << key << " of " << c.text;
    }
    kept.push_back(c.text);
    // A second instance reads the rewritten file, which proves the recovered settings were stored
    // and not just held in memory.
    Preferences again(fs, log);
    for (const auto& key : c.recovered) EXPECT_TRUE(again.HasKey(key)) << key << " is on disk again";
    // Only the first text has no a, so there the default 0 is expected.
    EXPECT_EQ(again.GetInt("a", 0), c.recovered[0] == "a" ? 1 : 0);
    again.DeleteAll();
    ASSERT_TRUE(again.Save());
  }
  // The first damaged file gets no number, the second .2 and the fourth .4. This also shows that
  // the rewritten files were read as sound, as setting one aside would have shifted the numbers.
  EXPECT_EQ(fs.ReadAllText(temp.Path() / "preferences.json.corrupt"), kept[0]);
  EXPECT_EQ(fs.ReadAllText(temp.Path() / "preferences.json.corrupt.2"), kept[1]);
  EXPECT_EQ(fs.ReadAllText(temp.Path() / "preferences.json.corrupt.4"), kept[3]);
  EXPECT_TRUE(log.Contains("3 settings recovered"));
}

TEST_F(PreferencesTest, WrongTypedEntriesAreSkipped) {
  // 1e12 does not fit an int and 1e39 exceeds the largest float, about 3.4e38. The whole number 2
  // is fine as a float.
  ASSERT_TRUE(fs.WriteAllText(temp.Path() / "p.json",
                              R"({"int": {"a": 1, "b": "two", "c": 1e12}, "float": {"f": "x", "g": 2, "h": 1e39},
                                  "string": {"s": 3, "t": "ok"}})"));
  Preferences prefs(fs, log, "p.json");
  EXPECT_EQ(prefs.GetInt("a"), 1);
  EXPECT_FALSE(prefs.HasKey("b"));
  EXPECT_FALSE(prefs.HasKey("c"));
  EXPECT_FALSE(prefs.HasKey("f"));
  EXPECT_EQ(prefs.GetFloat("g"), 2.0f);
  EXPECT_FALSE(prefs.HasKey("h")) << "beyond the float range";
  EXPECT_FALSE(prefs.HasKey("s"));
  EXPECT_EQ(prefs.GetString("t"), "ok");
  EXPECT_TRUE(log.Contains("\"b\""));
}

}  // namespace
}  // namespace engine
