/*
 * Draws labels through the render system and judges them by the pixels that come out, by their
 * measured layout or by what was logged. A label is given a pure colour, the screen is rendered,
 * and InkOf scans it for that colour to get a pixel count and a bounding box. Limits are loose
 * where they depend on glyph shapes and exact where a rule is being tested, such as an empty size
 * or a single log line. Screen rows run upwards, so a larger y is higher up.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/render/TextRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::Rect;
using engine::TextAlignment;

// The screen pixels a colour was drawn in: their count and bounding box.
struct Ink {
  int count = 0;
  // The box starts inside out, so the first matching pixel replaces all four bounds. With a count
  // of 0 the bounds mean nothing; check the count first.
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  float CenterX() const { return (minX + maxX + 1) / 2.0f; }
  float CenterY() const { return (minY + maxY + 1) / 2.0f; }
};

class TextDrawingTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }

  // Red is the default because RedInk looks for it; a label that must stay out of that count needs
  // another colour.
  engine::Text* MakeLabel(const std::string& name, Rect r, const std::string& text, int size,
                          Color color = Color::Red()) {
    engine::RectTransform* rt = MakeRect(name, &canvas->Owner(), r);
    auto* label = rt->Owner().AddComponent<engine::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    return label;
  }

  // Every call renders again, so a changed label shows up in the next reading, and two readings in
  // a row are two separate draws.
  engine::Texture& Screen() {
    auto& render = world().System<engine::RenderSystem>();
    render.RenderScreen();
    return render.ScreenPicture();
  }

  // Pixels mostly of the pure colour given by which channels are high (the rest stay low).
  Ink InkOf(bool red, bool green, bool blue) {
    const engine::Texture& screen = Screen();
    Ink ink;
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) {
        const Color32 p = screen.GetPixel32(x, y);
        // Values from 60 to 100 count as neither high nor low, which drops faint glyph edges. Over
        // black, a red of 200 is ink and a red of 80 is not; white never counts as red, since its
        // green and blue are high too.
        auto high = [](uint8_t v, bool want) { return want ? v > 100 : v < 60; };
        if (!(high(p.r, red) && high(p.g, green) && high(p.b, blue))) continue;
        // With no channel asked for, the black background would match everywhere, so such a query
        // returns no ink.
        if (!red && !green && !blue) continue;
        ++ink.count;
        ink.minX = std::min(ink.minX, x), ink.maxX = std::max(ink.maxX, x);
        ink.minY = std::min(ink.minY, y), ink.maxY = std::max(ink.maxY, y);
      }
    return ink;
  }
  Ink RedInk() { return InkOf(true, false, false); }

  engine::TextRenderer& Texts() { return world().System<engine::RenderSystem>().Texts(); }

  engine::Canvas* canvas = nullptr;
};

TEST_F(TextDrawingTest, AWordLandsInItsRectangleAsItIsAligned) {
  const Rect r(200, 300, 600, 160);
  struct Case {
    TextAlignment alignment;
    float expectX;  // where the ink's left (0), centre (0.5) or right (1) edge lies in the rectangle
    float expectY;  // the same for the ink's top (0), middle (0.5) or bottom (1)
  };
  const Case cases[] = {
      {TextAlignment::UpperLeft, 0, 0},
      {TextAlignment::MiddleCenter, 0.5f, 0.5f},
      {TextAlignment::MiddleRight, 1, 0.5f},
      {TextAlignment::LowerCenter, 0.5f, 1},
  };
  engine::Text* label = MakeLabel("Label", r, "Hello", 48);
  for (const Case& c : cases) {
    label->alignment = c.alignment;
    const Ink ink = RedInk();
    SCOPED_TRACE(static_cast<int>(c.alignment));
    ASSERT_GT(ink.count, 300);  // five letters at 48 pixels
    EXPECT_GE(ink.minX, r.x);
    EXPECT_LE(ink.maxX, r.XMax());
    EXPECT_GE(ink.minY, r.y);
    EXPECT_LE(ink.maxY, r.YMax());
    const float width = static_cast<float>(ink.maxX - ink.minX + 1);
    // The spare width is shared out by expectX. If the word is 120 wide in the 600 wide rectangle,
    // the left edge is expected at 200 for 0, at 440 for 0.5 and at 680 for 1.
    const float left = r.x + (r.width - width) * c.expectX;
    EXPECT_NEAR(ink.minX, left, 6);  // the glyphs' side bearings
    // Rows run upwards: the top of the rectangle is YMax. The line box holds the font's ascent (room
    // for accents over capitals) and descent around the ink, so the ink sits within half an em of
    // where the line is put.
    const float height = static_cast<float>(ink.maxY - ink.minY + 1);
    const float top = r.YMax() - (r.height - height) * c.expectY;
    // maxY is the last inked row, so adding 1 gives the upper edge to compare with top. The
    // tolerance is 24 px.
    EXPECT_NEAR(ink.maxY + 1, top, 48 * 0.5f);
  }
  // Colour and size: the ink is the label's colour, about an em's cap height tall.
  const Ink ink = RedInk();
  EXPECT_GT(ink.maxY - ink.minY, 48 * 0.5f);
  EXPECT_LT(ink.maxY - ink.minY, 48 * 1.1f);
  EXPECT_EQ(InkOf(false, true, false).count, 0);
}

TEST_F(TextDrawingTest, TheCanvasScaleSizesTheGlyphs) {
  engine::Text* label = MakeLabel("Label", {100, 100, 400, 100}, "Hello", 30);
  // Measured before the factor changes, as the width to double.
  const int plain = RedInk().maxX - RedInk().minX;
  canvas->scaleFactor = 2;
  const Ink doubled = RedInk();
  EXPECT_NEAR(doubled.maxX - doubled.minX, 2 * plain, 4);
  // The rectangle's left edge scales as well, from 100 to 200 px.
  EXPECT_GE(doubled.minX, 200);
  (void)label;
}

TEST_F(TextDrawingTest, LinesWrapBetweenWordsAtTheRectangleWidth) {
  engine::Text* label = MakeLabel("Label", {100, 100, 140, 400}, "cat dog bird fish", 30);
  // Layout takes the rectangle's size, here the same 140 x 400 the label has, and can return null
  // for a label it cannot lay out, hence the check before use.
  const engine::TextLayout* layout = label->Layout({140, 400});
  ASSERT_NE(layout, nullptr);
  EXPECT_GE(layout->lines, 2);
  EXPECT_LE(layout->width, 140);
  const Ink ink = RedInk();
  // The rectangle ends at 100 + 140 = 240.
  EXPECT_LE(ink.maxX, 240);
  EXPECT_GT(ink.maxY - ink.minY, 2 * 30);  // more than one line tall
  // One word wider than the rectangle keeps a line of its own rather than vanishing.
  label->text = "Hippopotamus";
  // At 30 px the word is far wider than 40, and there is no space to break at.
  label->Owner().GetComponent<engine::RectTransform>()->sizeDelta = {40, 400};
  EXPECT_GT(RedInk().count, 100);
}

TEST_F(TextDrawingTest, MarkupStylesItsRuns) {
  engine::Text* plain = MakeLabel("Plain", {100, 600, 600, 100}, "Hello there", 40);
  engine::Text* bold = MakeLabel("Bold", {100, 400, 600, 100}, "<b>Hello there</b>", 40);
  // Bold glyphs must really be wider; markup that was only stripped would give equal widths.
  EXPECT_GT(bold->PreferredWidth(), plain->PreferredWidth() * 1.03f);
  // The tag replaces the label's size of 40, so the same words come out twice as wide.
  engine::Text* big = MakeLabel("Big", {100, 200, 600, 100}, "<size=80>Hello there</size>", 40);
  EXPECT_NEAR(big->PreferredWidth(), 2 * plain->PreferredWidth(), 2);

  const auto runs = MakeLabel("Mixed", {0, 0, 10, 10}, "a<b>b<i>c</b>d</i><color=#00ff00>e</color>", 20)->Runs();
  // A new run starts at each change of style: a, b, c, d and e, with the tags themselves left out.
  ASSERT_EQ(runs.size(), 5u);
  EXPECT_TRUE(runs[1].style.bold && !runs[1].style.italic);
  EXPECT_TRUE(runs[2].style.bold && runs[2].style.italic);
  EXPECT_TRUE(!runs[3].style.bold && runs[3].style.italic);  // </b> ends bold inside the <i>
  ASSERT_TRUE(runs[4].color.has_value());
  EXPECT_EQ(*runs[4].color, Color::Green());

  // A coloured run keeps its colour over the label's; the rest takes the label's.
  MakeLabel("Coloured", {900, 100, 600, 100}, "<color=#00ff00>Go</color> now", 40);
  // Every label here has the red default, so green ink can come only from a colour tag.
  const Ink green = InkOf(false, true, false);
  EXPECT_GT(green.count, 100);
  EXPECT_GE(green.minX, 900);
}

TEST_F(TextDrawingTest, PreferredSizeComesFromTheShapedGlyphs) {
  engine::Text* label = MakeLabel("Label", {0, 0, 1000, 1000}, "Hello", 20);
  const engine::Vec2 small = label->PreferredSize();
  EXPECT_GT(small.x, 20);
  // An upper limit of one em, 20 px, for each of the five letters.
  EXPECT_LT(small.x, 5 * 20);
  label->fontSize = 40;
  EXPECT_NEAR(label->PreferredWidth(), 2 * small.x, 0.5f);
  label->text = "Hello\nHello";
  // Two lines at twice the font size make four times the first height. The slack is half an em at
  // size 40, since the line spacing need not equal one line's height.
  EXPECT_NEAR(label->PreferredHeight(), 2 * 2 * small.y, 2 * 20 * 0.5f);
  // The width is that of the widest line, so repeating the word on a second line does not change
  // it.
  EXPECT_NEAR(label->PreferredWidth(), 2 * small.x, 0.5f);
  // "iiii" is narrower than "MMMM": no character-count guess.
  label->text = "iiii";
  const float narrow = label->PreferredWidth();
  label->text = "MMMM";
  EXPECT_GT(label->PreferredWidth(), 2 * narrow);
  label->text = "";
  // Empty text measures exactly zero, without even the height of a blank line.
  EXPECT_EQ(label->PreferredSize(), (engine::Vec2{0, 0}));
}

TEST_F(TextDrawingTest, ACharacterThePrimaryFaceLacksComesFromTheFallback) {
  engine::Text* label = MakeLabel("Label", {100, 100, 800, 100}, "Hi \u10D2\u10D0\u10DB\u10D0\u10E0", 40);
  const engine::TextLayout* layout = label->Layout({800, 100});
  ASSERT_NE(layout, nullptr);
  // Two Latin and five Georgian letters; the space between them has no entry in glyphs.
  ASSERT_EQ(layout->glyphs.size(), 7u);
  // The first glyph is Latin and the last Georgian, so they have to come from different faces.
  EXPECT_NE(layout->glyphs.front().face, layout->glyphs.back().face);
  EXPECT_NE(layout->glyphs.back().face->file.find("Noto"), std::string::npos) << layout->glyphs.back().face->file;
  for (const engine::PlacedGlyph& g : layout->glyphs) EXPECT_NE(g.glyph, 0u);  // no missing-character box
  EXPECT_GT(RedInk().minX, 100);
  EXPECT_GT(RedInk().count, 500);
}

TEST_F(TextDrawingTest, AMissingFontLogsOneLineAndLeavesLabelsEmpty) {
  // The bad family is set before the labels exist, so no glyphs from a working face can be left
  // over to draw.
  Texts().UseFamily("Tovik No Such Family");
  engine::Text* label = MakeLabel("Label", {100, 100, 400, 100}, "Hello", 40);
  MakeLabel("Other", {100, 300, 400, 100}, "There", 40);
  EXPECT_EQ(RedInk().count, 0);
  EXPECT_EQ(RedInk().count, 0);
  EXPECT_EQ(label->PreferredSize(), (engine::Vec2{0, 0}));
  // Two labels, two draws and a measurement all meet the missing font, yet it is reported once and
  // not per label or per frame.
  EXPECT_EQ(log().Count("the font \"Tovik No Such Family\" is not installed"), 1);
  // The family back: labels draw again.
  Texts().UseFamily("Andika");
  // The existing labels have to recover by themselves; neither of them is touched after the family
  // changes.
  EXPECT_GT(RedInk().count, 300);
}

TEST_F(TextDrawingTest, BadLabelsAreLoggedOnceAndNotDrawnWhileTheOthersAre) {
  struct Case {
    std::string text;
    int fontSize;
    engine::Vec2 size;
    const char* logged;
  };
  // The bytes ff and fe never occur in UTF-8, and e2 82 is a three-byte sequence cut short. The
  // sizes lie on both sides of the accepted range, and a rectangle is refused if either side is
  // zero.
  const Case cases[] = {
      {"Bad \xff\xfe bytes", 30, {400, 100}, "the text is not UTF-8"},
      {"Cut \xe2\x82", 30, {400, 100}, "the text is not UTF-8"},
      {"Zero", 0, {400, 100}, "font size 0 is out of range"},
      {"Negative", -4, {400, 100}, "font size -4 is out of range"},
      {"Huge", 513, {400, 100}, "font size 513 is out of range"},
      {"Flat", 30, {400, 0}, "the rectangle has no size"},
      {"Thin", 30, {0, 100}, "the rectangle has no size"},
  };
  MakeLabel("Good", {1200, 100, 400, 100}, "Good", 30, Color::Blue());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    engine::Text* bad = MakeLabel("Bad", {100, 100, c.size.x, c.size.y}, c.text, c.fontSize);
    EXPECT_EQ(RedInk().count, 0);
    // The second draw is there for the log check below: a label that is still bad must not be
    // reported again.
    EXPECT_EQ(RedInk().count, 0);
    EXPECT_EQ(log().Count(c.logged), 1);
    // The blue label proves that the bad one was skipped alone and did not stop the rest of the
    // canvas.
    EXPECT_GT(InkOf(false, false, true).count, 100);
    // Rows share messages, so the old label has to be gone and the log emptied before the next row
    // can expect a count of exactly 1.
    world().Destroy(&bad->Owner());
    Step();
    log().Clear();
  }
}

TEST_F(TextDrawingTest, AStillLabelDrawsFromItsCaches) {
  MakeLabel("Label", {100, 100, 400, 100}, "Hello <b>there</b>", 40);
  // The first draw fills the caches, so the counters are read only after it; any increase during
  // the three redraws means work was repeated.
  const int before = RedInk().count;
  const int glyphs = Texts().Glyphs().RenderCount();
  const int faces = Texts().Faces().OpenedCount();
  // Without this, counters that never move would pass the comparisons below as 0 == 0.
  EXPECT_GT(glyphs, 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(RedInk().count, before);
  EXPECT_EQ(Texts().Glyphs().RenderCount(), glyphs);
  EXPECT_EQ(Texts().Faces().OpenedCount(), faces);
}

TEST_F(TextDrawingTest, LabelsAreFadedByCanvasGroupsAndClippedByMasks) {
  engine::RectTransform* view = MakeRect("View", &canvas->Owner(), {100, 100, 60, 100});
  view->Owner().AddComponent<engine::RectMask>();
  engine::RectTransform* rt = MakeRect("Label", &view->Owner(), {0, 0, 400, 100});
  auto* label = rt->Owner().AddComponent<engine::Text>();
  label->text = "Hello";
  label->fontSize = 48;
  label->color = Color::Red();
  const Ink clipped = RedInk();
  EXPECT_GT(clipped.count, 20);
  // The view covers x 100 to 160 while the label's own rectangle reaches 500, so only the mask can
  // stop the ink at pixel 159.
  EXPECT_LT(clipped.maxX, 160);
  // The group sits on the parent, so its alpha must reach the label below it.
  view->Owner().AddComponent<engine::CanvasGroup>()->alpha = 0;
  EXPECT_EQ(RedInk().count, 0);
}

TEST_F(TextDrawingTest, ACaptionDrawsOverItsButtonInDarkInkByDefault) {
  engine::SceneObject* button = MakeImage("Button", &canvas->Owner(), {100, 100, 300, 110});  // white
  engine::RectTransform* rt = MakeRect("Label", button, {0, 0, 300, 110});
  auto* label = rt->Owner().AddComponent<engine::Text>();
  label->text = "Play";
  label->fontSize = 40;
  label->alignment = TextAlignment::MiddleCenter;
  // The label's colour is never set, so this picture shows the default one.
  const engine::Texture& screen = Screen();
  int ink = 0;
  for (int y = 100; y < 210; ++y)
    for (int x = 100; x < 400; ++x) ink += screen.GetPixel32(x, y).r < 80 ? 1 : 0;
  EXPECT_GT(ink, 200);
  EXPECT_EQ(screen.GetPixel32(105, 105), (Color32{255, 255, 255, 255}));  // the button around it
}

// Every language of the content's localization table has its glyphs in the faces.
TEST_F(TextDrawingTest, EveryLocalizedTextHasItsGlyphs) {
  std::ifstream in(std::string(TOVIK_CONTENT) + "/Storage/Localization.txt");
  ASSERT_TRUE(in);
  engine::Text* label = MakeLabel("Label", {0, 0, 1900, 200}, "", 30);
  std::string line;
  int texts = 0;
  // The loop's first getline drops the header row; the one in the condition then reads a data row
  // each time round.
  for (std::getline(in, line); std::getline(in, line);) {
    std::stringstream cells(line);
    std::string cell;
    std::getline(cells, cell, '~');  // the key
    while (std::getline(cells, cell, '~')) {
      // An empty cell has no glyphs to check and is not counted.
      if (cell.empty()) continue;
      label->text = cell;
      const engine::TextLayout* layout = label->Layout({1900, 200});
      ASSERT_NE(layout, nullptr) << cell;
      // Glyph 0 is the missing-character box, so the message names the text that no face could
      // fully draw.
      for (const engine::PlacedGlyph& g : layout->glyphs) EXPECT_NE(g.glyph, 0u) << cell;
      ++texts;
    }
  }
  // Guards against a table with no rows or a wrong separator, which would pass without checking
  // anything.
  EXPECT_GT(texts, 10);
}

}  // namespace
