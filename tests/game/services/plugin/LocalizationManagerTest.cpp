/*
 * Checks how LocalizationManager picks a cell from a table whose cells are separated by tildes.
 * The first row names the languages, the second gives the number of cells per language and their
 * kinds, and later rows hold a key followed by one block of cells per language. A lookup tries the
 * requested language, then English, then the caller's default. Tables are inline strings, and the
 * asset test also loads a bundle for the paths to name.
 */
#include <gtest/gtest.h>

#include "engine/content/Asset.h"
#include "engine/content/Content.h"
#include "engine/render/Sprite.h"
#include "game/services/plugin/LocalizationManager.h"
#include "support/TestWorld.h"

namespace {

using QuilletPlugin::Localization::CSV::LocalizationManager;

class LocalizationManagerTest : public testing_support::WorldTest {
 protected:
  // The manager gets a pointer to the fixture's table, which outlives it within the test. The next
  // call overwrites that text, so tests finish with one manager before making another.
  LocalizationManager Make(const std::string& text, const std::string& language) {
    table.text = text;
    return LocalizationManager(&table, language);
  }
  engine::TextAsset table;
};

// Two languages with one kind each.
const char* kTable =
    "Key~English~French\n"
    "1~Text\n"
    "yes~Yes~Oui\n"
    "no~No~\n"
    "exit~Leave~####\n"
    "quoted~ \"Quit\" ~Partir\n";

TEST_F(LocalizationManagerTest, DeviceLanguageThenEnglishThenDefault) {
  LocalizationManager french = Make(kTable, "French");
  ASSERT_TRUE(french.IsReady());
  EXPECT_EQ(french.GetText("yes", "d"), "Oui");
  EXPECT_EQ(french.GetText("no", "d"), "No");        // empty in French: English
  EXPECT_EQ(french.GetText("exit", "d"), "d");       // "####": the caller's default
  EXPECT_EQ(french.GetText("missing", "d"), "d");
  LocalizationManager english = Make(kTable, "English");
  EXPECT_EQ(english.GetText("quoted", "d"), "Quit");  // blanks and quotes trimmed
}

TEST_F(LocalizationManagerTest, AMissingLanguageReadsTheFirstBlock) {
  EXPECT_EQ(Make(kTable, "German").GetText("yes", "d"), "Yes");
}

TEST_F(LocalizationManagerTest, UnusableTablesGiveDefaults) {
  // In turn: no kinds row, a count "x" that is no number, and a count of 2 with the kind Text
  // given twice.
  const char* broken[] = {"Key~English", "Key~English\nx~Text\nyes~Yes", "Key~English\n2~Text~Text\nyes~Yes~Ja\n"};
  for (const char* text : broken) {
    LocalizationManager m = Make(text, "French");
    EXPECT_FALSE(m.IsReady()) << text;
    EXPECT_EQ(m.GetText("yes", "d"), "d") << text;
  }
  EXPECT_EQ(LocalizationManager(nullptr, "English").GetText("yes", "Yes!"), "Yes!");
}

TEST_F(LocalizationManagerTest, ARowTooShortForALanguageIsSkippedForItAlone) {
  // The row "yes~Yes" ends before the second block, so French has no cell there, while "no~No~Non"
  // is complete and still read in French.
  LocalizationManager french = Make("Key~English~French\n1~Text\nyes~Yes\nno~No~Non\n", "French");
  ASSERT_TRUE(french.IsReady());
  EXPECT_EQ(french.GetText("yes", "d"), "Yes");  // no French cell: English
  EXPECT_EQ(french.GetText("no", "d"), "Non");
  EXPECT_TRUE(LogHas("Localization row \"yes\" has too few cells for French; skipped"));
}

TEST_F(LocalizationManagerTest, CarriageReturnsAtRowEndsAreDropped) {
  LocalizationManager french = Make("Key~English~French\r\n1~Text\r\nyes~Yes~Oui\r\nno~No~\r\n", "French");
  EXPECT_EQ(french.GetText("yes", "d"), "Oui");  // "French\r" would not name the language
  EXPECT_EQ(french.GetText("no", "d"), "No");
}

// Fonts and sprites are the content's assets their paths name; a path that names nothing in the
// device language falls back to English's, then to the caller's default.
TEST_F(LocalizationManagerTest, FontsAndSpritesComeFromTheirPathsWithEnglishBehind) {
  ASSERT_NE(world().GetContent().LoadBundle("bundles/render"), nullptr);
  const auto* checker = world().GetContent().FindAsset<engine::Sprite>("Sprites/Checker");
  ASSERT_NE(checker, nullptr);
  // With 3 cells per language, English takes cells 1 to 3 after the key and French 4 to 6. In the
  // row "flag" the French sprite is cell 5, Sprites/Nothing, which names no asset, so English's
  // cell 2 is used.
  LocalizationManager french = Make(
      "Key~English~~~French~~\n"
      "3~Text~Sprite~Font\n"
      "flag~Flag~Sprites/Checker~Sprites/Checker~Drapeau~Sprites/Nothing~\n"
      "text~Text~~~Texte~Sprites/Checker~\n",
      "French");
  ASSERT_TRUE(french.IsReady());
  engine::Sprite fallback;
  EXPECT_EQ(french.GetSprite("flag", &fallback), checker);  // no such French sprite: English's
  EXPECT_EQ(french.GetSprite("text", &fallback), checker);
  EXPECT_EQ(french.GetSprite("missing", &fallback), &fallback);
  EXPECT_EQ(french.GetFont("flag", nullptr), checker);      // no French font: English's asset
  // Both font cells of this row are empty, so the caller's null comes back.
  EXPECT_EQ(french.GetFont("text", nullptr), nullptr);
  EXPECT_EQ(french.GetText("flag", "d"), "Drapeau");
}

}  // namespace
