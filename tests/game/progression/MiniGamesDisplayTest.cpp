/*
 * Lays out a games panel for several tile and column counts and checks the result on screen: tiles
 * stay apart, rows run from the top in list order, rows and block are centred, and a tap reaches
 * the right tile. Each LayoutCase gives the inputs and the expected row sizes; MakePanel builds
 * the panel, and the test reads the tiles' rectangles back through the display's own game list.
 */
#include "game/progression/MiniGamesDisplay.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include <fmt/format.h>

#include "../../engine/ui/UiTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

namespace {

// The comparisons are strict, so tiles that merely touch do not overlap: one spanning 0 to 240 and
// one starting at 240 fail the test 240 < 240.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.Max().x && b.x < a.Max().x && a.y < b.Max().y && b.y < a.Max().y;
}

// A games panel on a canvas: the tiles' parent at the canvas's centre and a hidden tile template
// (picture, button, name label) of 240 x 240, as the shipped panel has them.
struct LayoutCase {
  const char* name;
  int games;
  int columns;
  std::vector<int> rowSizes;  // tiles per row, top row first
};
// GoogleTest calls this to print a failing parameter, so the report shows the case's name and not
// its raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

class GamesPanelLayout : public testing_support::UiTest, public testing::WithParamInterface<LayoutCase> {
 protected:
  MiniGamesDisplay* MakePanel(int games, int columns) {
    engine::Canvas* canvas = MakeCanvas();
    engine::SceneObject* panel = world().CreateObject("GamesPanel", &canvas->Owner());
    panel->AddComponent<engine::RectTransform>()->Stretch();
    auto* display = panel->AddComponent<MiniGamesDisplay>();
    engine::SceneObject* tiles = world().CreateObject("GameTiles", panel);
    tiles->AddComponent<engine::RectTransform>()->sizeDelta = {1200, 800};
    engine::SceneObject* tile = world().CreateObject("GameTile", panel);
    tile->SetActive(false);
    tile->AddComponent<engine::RectTransform>()->sizeDelta = {240, 240};
    tile->AddComponent<engine::Image>();
    tile->AddComponent<engine::Button>();
    // The label takes no raycasts, so a tap on a tile's name isn't caught by the text.
    world().CreateObject("GameName", tile)->AddComponent<engine::Text>()->raycastTarget = false;
    display->content = tiles;
    display->tileTemplate = tile;
    display->columns = columns;
    for (int i = 0; i < games; ++i) {
      GamesTab tab;
      tab.gameName = fmt::format("Game {}", i);
      tab.sceneName = fmt::format("Game{}", i);
      display->gamesList.push_back(tab);
    }
    // Init runs last because the parent, the template, the column count and the games must all be
    // set before the tiles are built.
    display->Init();
    return display;
  }
};

TEST_P(GamesPanelLayout, EveryTileLiesApartInCentredRowsAndTakesItsOwnTaps) {
  const LayoutCase& c = GetParam();
  MiniGamesDisplay* display = MakePanel(c.games, c.columns);
  Step();
  std::vector<engine::Rect> rects;
  for (const GamesTab& tab : display->gamesList) {
    ASSERT_TRUE(tab.Self);
    rects.push_back(tab.Self->GetComponent<engine::RectTransform>()->ScreenRect());
  }
  ASSERT_EQ(rects.size(), static_cast<size_t>(c.games));
  // No two tiles overlap, and a tap on a tile's centre reaches that tile and no other.
  for (size_t i = 0; i < rects.size(); ++i) {
    for (size_t j = i + 1; j < rects.size(); ++j) EXPECT_FALSE(Overlap(rects[i], rects[j])) << i << " and " << j;
    engine::Graphic* top = world().System<engine::UiSystem>().Raycast(rects[i].Center());
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(top->Owner().IsDescendantOf(*display->gamesList[i].Self)) << i;
  }
  // Rows from the top, in list order, each centred on the tiles' parent.
  const engine::Vec2 centre = display->content->GetComponent<engine::RectTransform>()->ScreenCenter();
  size_t first = 0;
  for (size_t row = 0; row < c.rowSizes.size(); ++row) {
    // For rows {3, 2} the first row covers tiles 0 to 2 and the second 3 to 4; first then ends at
    // 5, the number of tiles.
    const size_t last = first + static_cast<size_t>(c.rowSizes[row]) - 1;
    float left = rects[first].Min().x, right = rects[last].Max().x;
    EXPECT_NEAR((left + right) / 2, centre.x, 0.01) << "row " << row;
    for (size_t i = first + 1; i <= last; ++i) {
      EXPECT_FLOAT_EQ(rects[i].Center().y, rects[first].Center().y);
      EXPECT_GT(rects[i].Center().x, rects[i - 1].Center().x);
    }
    if (row > 0) {
      // The y axis points up, so a lower row has a smaller y. Tile first - 1 is the last one of
      // the row above.
      EXPECT_LT(rects[first].Center().y, rects[first - 1].Center().y);
    }
    first = last + 1;
  }
  EXPECT_EQ(first, rects.size());
  // The block runs from the top edge of the first tile to the bottom edge of the last, and its
  // middle must match the parent's centre.
  const float top = rects.front().Max().y, bottom = rects.back().Min().y;
  EXPECT_NEAR((top + bottom) / 2, centre.y, 0.01);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, GamesPanelLayout,
    testing::Values(LayoutCase{"One", 1, 3, {1}}, LayoutCase{"FullRow", 3, 3, {3}},
                    LayoutCase{"SecondRowShort", 5, 3, {3, 2}}, LayoutCase{"Column", 3, 1, {1, 1, 1}},
                    LayoutCase{"ColumnsBelowOneMeanOne", 2, 0, {1, 1}}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

// A suite of its own lets a plain TEST_F reuse MakePanel. Such a test must not call GetParam,
// which has a value only in parameterised tests.
class GamesPanelColumns : public GamesPanelLayout {};

TEST_F(GamesPanelColumns, BelowOneAreLogged) {
  MakePanel(2, -2);
  EXPECT_TRUE(LogHas("columns -2 is below 1"));
}

}  // namespace
