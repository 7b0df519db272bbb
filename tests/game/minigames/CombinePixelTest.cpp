#include "game/minigames/combinepixel/CombinePixel.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

#include "MiniGameFixture.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/combinepixel/CombinePixel_Option.h"

namespace {

// A combine-pixel game made in code: pattern screens and option screens of 9 pixels each, and the
// marker template.
class CombinePixelTest : public minigame_test::MiniGameTest {
 protected:
  template <class Screen>
  Screen* MakeScreen(engine::SceneObject* parent, const std::string& name) {
    engine::SceneObject* object = world().CreateObject(name, parent);
    auto* screen = object->AddComponent<Screen>();
    for (int i = 0; i < 9; ++i) world().CreateObject(fmt::format("Pixel{}", i), object)->AddComponent<engine::SpriteRenderer>();
    screen->marker = markerTemplate;
    return screen;
  }
  CombinePixel* MakePixels(int patternCount, int optionCount = 4) {
    CombinePixel* game = MakeGame<CombinePixel>("CombinePixel");
    engine::SceneObject* root = &game->Owner();
    markerTemplate = world().CreateObject("Marker", root);
    markerTemplate->AddComponent<engine::SpriteRenderer>();
    markerTemplate->SetActive(false);
    for (int i = 0; i < patternCount; ++i)
      game->patterns.emplace_back(MakeScreen<CombinePixel_Screen>(root, fmt::format("Pattern{}", i)));
    for (int i = 0; i < optionCount; ++i) {
      auto* option = MakeScreen<CombinePixel_Option>(root, fmt::format("Option{}", i));
      option->index = i;
      game->options.emplace_back(option);
    }
    game->ColorLibrary = {{0, 0, 1, 1}};
    game->timerText = world().CreateObject("Clock", root)->AddComponent<engine::Text>();
    return game;
  }
  static std::set<PixelCell> Cells(const CombinePixel_Screen& screen) {
    return {screen.disabled.begin(), screen.disabled.end()};
  }
  engine::SceneObject* markerTemplate = nullptr;
};

// Over many deals: the pattern screens take distinct cells, the right option shows all of them, and
// every decoy has 3 to 9 cells (3 to 4 with one screen, 3 to 7 with two, 3 to 8 with three, whose
// answer fills the screen) and never equals the answer.
TEST_F(CombinePixelTest, DecoysKeepTheirBoundsAndNeverEqualTheAnswer) {
  struct Case {
    int patterns;
    size_t least, most;  // decoy cells
  } cases[] = {{1, 3, 4}, {2, 3, 7}, {3, 3, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.patterns);
    CombinePixel* game = MakePixels(c.patterns);
    Begin(game);
    std::set<size_t> sizes;
    for (int deal = 0; deal < 300; ++deal) {
      game->SetupGame();
      const std::set<PixelCell> answer(game->answer.begin(), game->answer.end());
      ASSERT_EQ(answer.size(), static_cast<size_t>(3 * c.patterns));
      for (const auto& pattern : game->patterns) EXPECT_EQ(Cells(*pattern).size(), 3u);
      for (size_t i = 0; i < game->options.size(); ++i) {
        const std::set<PixelCell> shown = Cells(*game->options[i]);
        if (static_cast<int>(i) == game->correctOption) {
          EXPECT_EQ(shown, answer);
          continue;
        }
        EXPECT_NE(shown, answer);
        EXPECT_GE(shown.size(), c.least);
        EXPECT_LE(shown.size(), c.most);
        sizes.insert(shown.size());
      }
    }
    EXPECT_EQ(*sizes.begin(), c.least);
    EXPECT_EQ(*sizes.rbegin(), c.most);
    world().Destroy(&game->Owner());
    Step();
  }
}

// Marking lightens the pixel halfway to white and shows one marker on it; the next deal hides them.
TEST_F(CombinePixelTest, MarkedPixelsAreLighterAndCarryOneMarker) {
  CombinePixel* game = MakePixels(1);
  Begin(game);
  CombinePixel_Screen& screen = *game->patterns[0];
  screen.SetColor({0, 0, 1, 1});
  screen.DisablePixels({{0, 0}, {2, 1}});
  const engine::SpriteRenderer& marked = *screen.pixels.at({2, 1});
  EXPECT_FLOAT_EQ(marked.GetColor().r, 0.5f);
  EXPECT_FLOAT_EQ(marked.GetColor().b, 1);
  auto shownMarkers = [](const engine::SpriteRenderer& pixel) {
    int n = 0;
    for (int i = 0; i < pixel.Owner().ChildCount(); ++i) n += pixel.Owner().Child(i)->ActiveSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shownMarkers(marked), 1);
  EXPECT_FLOAT_EQ(screen.pixels.at({1, 1})->GetColor().r, 0);
  EXPECT_EQ(screen.pixels.at({2, 1})->Owner().Name(), "Pixel5");  // row by row from the top left
  screen.DisablePixels({{1, 1}});
  EXPECT_EQ(shownMarkers(marked), 0);
  EXPECT_EQ(shownMarkers(*screen.pixels.at({1, 1})), 1);
  EXPECT_EQ(screen.previouslyDisabledPixels.size(), 1u);
  screen.DisablePixels({{2, 1}});
  EXPECT_EQ(marked.Owner().ChildCount(), 1);  // its marker shown again, not a second one
}

// The option's own number judges it; a right answer scores and deals anew, a wrong one ends the
// game; one answer a deal.
TEST_F(CombinePixelTest, AnswersAreJudgedByTheOptionsNumber) {
  CombinePixel* game = MakePixels(2);
  Begin(game);
  Step();
  game->options[0]->index = 3;
  game->options[3]->index = 0;
  game->correctOption = 3;
  game->options[0]->OnClick();
  game->options[3]->OnClick();  // the same deal: ignored
  EXPECT_EQ(game->CurrentScore(), 1);
  Step();
  EXPECT_FALSE(game->answered);  // the next deal
  game->correctOption = 1;
  game->options[0]->OnClick();
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->CurrentScore(), 1);
}

// The clock counts down from its start and ends the game below 0; right answers add time only from
// the 6th point on.
TEST_F(CombinePixelTest, TheClockEndsTheGameAndBonusesComeFromTheSixthPoint) {
  CombinePixel* game = MakePixels(2);
  game->gameRunTime = 65;
  Begin(game);
  EXPECT_EQ(game->timerText->text, "1:05");
  for (int point = 1; point <= 8; ++point) {
    const float before = game->timeLeft;
    game->OnClick(game->correctOption);
    Step(2);
    const float gained = game->timeLeft - before + 2.f / 60;
    if (point <= 5)
      EXPECT_NEAR(gained, 0, 1e-3) << point;
    else
      EXPECT_TRUE(gained > -1e-3 && gained <= 5 + 1e-3) << point;
  }
  world().StepSeconds(80);
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(game->CurrentScore(), 8);
}

// More than three pattern screens: the first three play, the rest are hidden; no options: the game
// ends at once. Both say so.
TEST_F(CombinePixelTest, BadScreenListsAreLoggedAndSurvived) {
  CombinePixel* many = MakePixels(4);
  Begin(many);
  EXPECT_TRUE(LogHas("has 4 pattern screens; the first 3 are used"));
  EXPECT_EQ(many->patterns.size(), 3u);
  EXPECT_EQ(many->answer.size(), 9u);
  world().Destroy(&many->Owner());
  Step();
  CombinePixel* none = MakePixels(2, 0);
  Begin(none);
  EXPECT_TRUE(LogHas("has no options; the game ends"));
  EXPECT_TRUE(none->IsGameOver());
}

}  // namespace
