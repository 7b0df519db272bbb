/*
 * Plays mini-games from start to game over and checks what the player sees against what the
 * progress store and analytics record. Each test makes a scene, adjusts the game's fields, calls
 * Begin, and then drives it through GainScore, SetGameOver or the play button while Step advances
 * time. Coins and experience are compared as differences, because the store outlives a single game
 * within a test.
 */
#include "game/minigames/common/MiniGame.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "MiniGameFixture.h"

namespace {

using minigame_test::MiniGameTest;

// Counts what the base asks of a game.
class CountingGame : public MiniGame {
 public:
  // Records the moment of the start as well as the count, so the countdown test can measure the
  // delay from the button press.
  void GameInit() override {
    ++inits;
    initScene = GetWorld().Time();
  }
  int inits = 0;
  double initScene = -1;
};

// One play-through per row: the awards (with the multiplier in force), the rates, the stored high
// score before; then what game over shows, stores and pays.
TEST_F(MiniGameTest, AScoreRunEndsInItsResultHighScoreAndPayout) {
  // Coins round up and experience is cut off. In "worked", 3 + 4 gives 7; 7 / 2 = 3.5 pays 4
  // coins, and 7 / 3 = 2.33 pays 2 experience. In "truncated", 4 / 5 = 0.8 pays 1 coin but no
  // experience.
  struct Case {
    const char* name;
    std::vector<int> awards;
    float multiplier;
    float perCoin, perExperience;
    int storedHigh;  // -1: no row yet
    int score, coins, experience, high;
  } cases[] = {
      {"worked", {3, 4}, 1, 2, 3, -1, 7, 4, 2, 7},
      {"zero", {}, 1, 2, 3, 5, 0, 0, 0, 5},
      {"round-up", {1}, 1, 5, 5, 0, 1, 1, 0, 1},
      {"truncated", {4}, 1, 5, 5, 0, 4, 1, 0, 4},
      {"equal-high", {6}, 1, 3, 3, 6, 6, 2, 2, 6},
      {"lower", {2}, 1, 1, 1, 9, 2, 2, 2, 9},
      {"multiplier", {1, 1, 3}, 1.2f, 1, 1, -1, 5, 5, 5, 5},  // trunc(1.2) + trunc(1.2) + trunc(3.6)
      {"double", {2, 2}, 2, 4, 1, -1, 8, 2, 8, 8},
      {"bad-rates", {5}, 1, 0, -2, -1, 5, 5, 5, 5},  // 0 and -2 from content: 1 stands in
      {"negative", {-3}, 1, 1, 1, -1, -3, 0, 0, 0},  // a negative score pays nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A stored high of 0 still writes a row, which differs from -1, where the game meets a store
    // without one.
    if (c.storedHigh >= 0) keeper->AddMiniGameScore(c.name, c.storedHigh);
    CountingGame* game = MakeGame<CountingGame>(c.name);
    game->_scoreMultiplier = c.multiplier;
    game->scorePerCoin = c.perCoin;
    game->scorePerExperience = c.perExperience;
    Begin(game);
    EXPECT_EQ(game->inits, 1);  // no tutorial: play starts on the first frame
    EXPECT_EQ(scoreText->text, "0");
    for (int award : c.awards) game->GainScore(award);
    EXPECT_EQ(scoreText->text, std::to_string(c.score));
    // Taken just before game over, since earlier rows have already paid into the same store.
    const int coins = Coins(), experience = Experience();
    game->SetGameOver(true);
    EXPECT_EQ(game->CurrentScore(), c.score);
    EXPECT_EQ(Coins() - coins, c.coins);
    EXPECT_EQ(Experience() - experience, c.experience);
    EXPECT_EQ(keeper->GetMiniGameScore(c.name), c.high);
    EXPECT_EQ(game->finalScoreTxt->text, std::to_string(c.score));
    EXPECT_EQ(game->highScoreTxt->text, std::to_string(c.high));
    EXPECT_EQ(game->coinsEarnedTxt->text, std::to_string(c.coins) + " Coins");
    EXPECT_TRUE(game->_gameOverAnimator->Owner().ActiveSelf());
    // Removes this row's scene before the next one is built, so only one game is alive at a time.
    world().Destroy(&game->Owner());
    Step();
  }
  EXPECT_TRUE(LogHas("scorePerCoin 0 is not above 0; 1 is used"));
  EXPECT_TRUE(LogHas("scorePerExperience -2 is not above 0; 1 is used"));
}

TEST_F(MiniGameTest, GameOverPaysOnceWhateverTheSequenceOfTriggers) {
  MiniGame* game = MakeGame("Once");
  Begin(game);
  game->GainScore(10);
  int overs = 0;
  game->GameOverCallBack.Add([&] { ++overs; });
  const int coins = Coins();
  // The false in the middle must not arm the game again: the true after it would otherwise pay a
  // second time.
  for (bool flag : {true, true, false, true, true}) game->SetGameOver(flag);
  // Repeats the trigger across frames too, in case a payout were held back only within one frame.
  for (int i = 0; i < 5; ++i) {
    game->SetGameOver(true);
    Step();
  }
  EXPECT_TRUE(game->IsGameOver());
  EXPECT_EQ(Coins() - coins, 10);
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(EventsWith("MiniGame", "MiniGameCompleted"), 1);
}

TEST_F(MiniGameTest, AScoreBeyondTheCounterIsKeptAtItsLimitAndLogged) {
  MiniGame* game = MakeGame("Huge");
  game->scorePerCoin = 1e9f;
  Begin(game);
  game->GainScore(INT_MAX);
  game->GainScore(INT_MAX);
  EXPECT_EQ(game->CurrentScore(), INT_MAX);
  EXPECT_TRUE(LogHas("is out of range; kept at 2147483647"));
  // Two awards are needed to reach the lower limit. In plain arithmetic, 2147483647 - 2 *
  // 2147483647 is -2147483647, still one above INT_MIN; the second award goes past it.
  game->_scoreMultiplier = -2;
  game->GainScore(INT_MAX);
  game->GainScore(INT_MAX);
  EXPECT_EQ(game->CurrentScore(), INT_MIN);
  const int coins = Coins();
  game->SetGameOver(true);
  EXPECT_EQ(Coins(), coins);
}

TEST_F(MiniGameTest, PlayStartsTheCountdownAndTheGameOnlyAfterIt) {
  CountingGame* game = MakeGame<CountingGame>("Counted", {.tutorial = true});
  Begin(game);
  EXPECT_TRUE(game->tutorialPanel->ActiveSelf());
  EXPECT_EQ(scoreText->text, "0");
  // Waiting alone starts nothing: the tutorial stays until the button is pressed.
  Step(120);
  EXPECT_EQ(game->inits, 0);
  EXPECT_EQ(EventsWith("MiniGame", "MinigameStarted"), 0);

  ASSERT_TRUE(playButton->Click());
  playButton->Click();  // a second press starts no second countdown
  // World time has not moved since the click, so this is the exact start of the countdown.
  const double pressed = world().Time();
  EXPECT_EQ(EventsWith("MiniGame", "MinigameStarted"), 1);
  Step();
  EXPECT_FALSE(game->tutorialPanel->ActiveSelf());
  EXPECT_TRUE(game->counterPanelImage->Owner().ActiveSelf());
  // With 60 frames to a second, the count is still running after about three seconds and has ended
  // one second later. The bounds below narrow the start to between 3.3 and 3.5 seconds after the
  // press.
  Step(60 * 3);
  EXPECT_EQ(game->inits, 0);
  EXPECT_EQ(PlayActions("any"), 0);
  Step(60);
  EXPECT_EQ(game->inits, 1);
  EXPECT_GE(game->initScene - pressed, 3.3);
  EXPECT_LE(game->initScene - pressed, 3.5);
  EXPECT_FALSE(game->counterPanelImage->Owner().ActiveSelf());
  EXPECT_EQ(game->counterText->text, "0");
  // The play is recorded when the countdown ends, not at the press, once under the game's own name
  // and once under "any".
  EXPECT_EQ(PlayActions("Counted"), 1);
  EXPECT_EQ(PlayActions("any"), 1);
  Step(300);
  EXPECT_EQ(game->inits, 1);
}

TEST_F(MiniGameTest, AGameWithoutTutorialStartsAtOnceWithoutStartEventOrActions) {
  CountingGame* game = MakeGame<CountingGame>("Quick");
  int started = 0;
  // Added before Begin, because the game starts within that first step and a later listener would
  // miss it.
  game->GameInitCallBack.Add([&] { ++started; });
  Begin(game);
  EXPECT_EQ(game->inits, 1);
  EXPECT_EQ(started, 1);
  EXPECT_EQ(EventsWith("MiniGame", "MinigameStarted"), 0);
  EXPECT_EQ(PlayActions("any"), 0);
}

TEST_F(MiniGameTest, ABlankNameIsRefusedAndStoresNoScore) {
  for (const char* name : {"", "   "}) {
    CountingGame* game = MakeGame<CountingGame>(name, {.tutorial = true});
    Begin(game);
    EXPECT_TRUE(LogHas("Game name is empty."));
    // The refusal concerns the name only: the button still leads through the countdown into play,
    // and game over still pays.
    playButton->Click();
    Step(240);
    EXPECT_EQ(game->inits, 1);
    game->GainScore(3);
    game->SetGameOver(true);
    EXPECT_EQ(game->coinsEarnedTxt->text, "3 Coins");
    world().Destroy(&game->Owner());
    Step();
  }
  for (const auto& row : keeper->MiniGamesScoreTable()) EXPECT_FALSE(row.name.find_first_not_of(' ') == std::string::npos);
  EXPECT_EQ(PlayActions(""), 0);
  EXPECT_EQ(PlayActions("   "), 0);
  // Both plays count towards the general target although neither has a usable name of its own.
  EXPECT_EQ(PlayActions("any"), 2);
}

TEST_F(MiniGameTest, MissingPanelsPlayWithoutThem) {
  MiniGame* game = MakeGame("Bare", {.resultPanel = false});
  // Without a score text, GainScore has to keep the score with nowhere to show it.
  game->currentScoreTopText = {};
  Begin(game);
  game->GainScore(4);
  int overs = 0;
  game->GameOverCallBack.Add([&] { ++overs; });
  const int coins = Coins();
  game->SetGameOver(true);
  // Listeners are told of game over even when there is no panel and no payout.
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(Coins(), coins);  // no result panel: no payout, as a scene without result has nothing to show
  EXPECT_EQ(EventsWith("MiniGame", "MiniGameCompleted"), 0);
}

TEST_F(MiniGameTest, LeavingAGameRestoresTheTimeScale) {
  MiniGame* game = MakeGame("Paused");
  Begin(game);
  // Stands for a game left while paused; the scale belongs to the world and would otherwise stay
  // at 0 for whatever comes next.
  world().SetTimeScale(0);
  world().Destroy(&game->Owner());
  Step();
  EXPECT_EQ(world().TimeScale(), 1);
  EXPECT_TRUE(LogHas("left with time scale 0; restored to 1"));
}

TEST_F(MiniGameTest, TheResultPanelRevealsLaterAndHidesItsOtherPart) {
  MiniGame* game = MakeGame("Panel");
  engine::SceneObject* later = world().CreateObject("Later", &resultPanel->Owner());
  engine::SceneObject* gone = world().CreateObject("Gone", &resultPanel->Owner());
  later->SetActive(false);
  resultPanel->Activate = later;
  resultPanel->DeActivate = gone;
  Begin(game);
  game->SetGameOver(true);
  Step();
  EXPECT_FALSE(gone->ActiveSelf());
  EXPECT_FALSE(later->ActiveSelf());
  // The two parts change at different times: one is hidden in the first frame after game over, the
  // other appears only during these 125 frames.
  Step(125);
  EXPECT_TRUE(later->ActiveSelf());
}

}  // namespace
