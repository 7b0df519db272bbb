// The number door with its sorting panel, and the vault with its question panel.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/puzzles/NumberGame_Manager.h"
#include "game/objects/puzzles/Vault_Manager.h"
#include "game/objects/puzzles/PuzzleFixture.h"

namespace {

using namespace Core::Entities;

// The three colours differ, so an exact comparison in the tests tells an untouched button from a
// right or a wrong one.
const engine::Color kInit{1, 1, 1, 1}, kRight{0, 1, 0, 1}, kWrong{1, 0, 0, 1};

class QuizPanelsTest : public puzzle_test::PuzzleTest {
 protected:
  // A button with an image and a label under the parent; the label is handed back.
  engine::Text* Button(engine::SceneObject* parent, const std::string& name) {
    // Image and Button go on the outer object and the Text on its child, because LookOf and
    // Tappable start at a label and climb one parent to reach them.
    engine::SceneObject* button = world().CreateObject(name, parent);
    button->AddComponent<engine::Image>();
    button->AddComponent<engine::Button>();
    return world().CreateObject("Label", button)->AddComponent<engine::Text>();
  }
  // A basket holding one prop, both switched on.
  engine::SceneObject* Basket(engine::Vec3 at) {
    // The basket is positioned before the prop is placed, and the prop gets its own position
    // worked out from the same point: a basket at {3, -2.5, 0} has its toy at {3, -2.3, -0.1}.
    auto* basket = world().CreateObject("Basket", &hub->Owner());
    basket->transform().SetPosition(at);
    basket->AddComponent<engine::BoxCollider2D>()->SetSize({2, 1});
    Place<IOSimple>("Toy", at + engine::Vec3{0, 0.2f, -0.1f}, {0.4f, 0.4f}, {}, basket);
    return basket;
  }
  // True only when both colliders are off. A basket with just one of them off reads as not locked,
  // so an EXPECT_FALSE on this passes as soon as either is on.
  static bool Locked(engine::SceneObject* basket) {
    return !basket->GetComponent<engine::BoxCollider2D>()->Enabled() &&
           !basket->GetComponentInChildren<IOSimple>()->TouchCollider()->Enabled();
  }
  static engine::Color LookOf(engine::Text* label) {
    return label->Owner().Parent()->GetComponent<engine::Image>()->color;
  }
  static bool Tappable(engine::Text* label) {
    return label->Owner().Parent()->GetComponent<engine::Button>()->interactable;
  }
};

// --- Sorting panel ------------------------------------------------------------------------------

class SortingTest : public QuizPanelsTest {
 protected:
  // Passing fewer labels than the default builds the short panel of the bad-label test. Numbers
  // are not written here: the tests step 1.2 s before they read a label.
  SortingGame_Test* Panel(engine::SceneObject* parent, int labels = SortingGame_Test::Labels) {
    engine::SceneObject* panel = world().CreateObject("SortingPanel", parent);
    auto* game = panel->AddComponent<SortingGame_Test>();
    for (int i = 0; i < labels; ++i) game->numberTexts.emplace_back(Button(panel, "Number" + std::to_string(i)));
    game->initColor = kInit;
    game->rightColor = kRight;
    game->wrongColor = kWrong;
    return game;
  }
  // The label's index that shows the number.
  static int IndexOf(SortingGame_Test* game, int number) {
    // The match is by text, so a label reading "two" is not found for 2. Callers that index with
    // the result must ask for a number that is on show, since -1 cast to size_t is far out of
    // range.
    for (size_t i = 0; i < game->numberTexts.size(); ++i)
      if (game->numberTexts[i]->text == std::to_string(number)) return static_cast<int>(i);
    return -1;
  }
  // TapAnswear takes the label's index, not its number. With the labels 3, 1, 2 a tap on 1 passes
  // index 1, and a number not on show passes -1.
  static void TapNumber(SortingGame_Test* game, int number) { game->TapAnswear(IndexOf(game, number)); }
};

TEST_F(SortingTest, ShuffledLabelsShowOneToTenOnceAndTappingThemInOrderWins) {
  SortingGame_Test* game = Panel(nullptr);
  StepSeconds(1.2);
  // The set drops duplicates, so ten entries from ten labels mean that no text is repeated.
  std::set<std::string> shown;
  for (const auto& label : game->numberTexts) shown.insert(label->text);
  EXPECT_EQ(shown.size(), 10u);
  EXPECT_TRUE(shown.contains("1") && shown.contains("10"));
  // The panel destroys itself after the win, so its end is checked through a Ref, which then reads
  // false. The raw game pointer must not be used after the last StepSeconds.
  engine::Ref<engine::SceneObject> panel = &game->Owner();
  for (int n = 1; n <= 10; ++n) {
    SCOPED_TRACE(n);
    // The label is looked up before the tap, so the checks after it look at the very button that
    // was tapped.
    engine::Text* label = game->numberTexts[static_cast<size_t>(IndexOf(game, n))].Get();
    TapNumber(game, n);
    EXPECT_EQ(LookOf(label), kRight);
    EXPECT_FALSE(Tappable(label));
    EXPECT_EQ(game->gameWon, n == 10);
  }
  StepSeconds(1);
  EXPECT_FALSE(panel) << "the won panel shrank away and was destroyed";
}

// Taps within one second, before any shuffle: the expected number advances with every tap, right
// or wrong, so ten wins whenever it is the tenth tap, right after a wrong one too. A wrong tap
// shuffles a second later: every button back as it was, from 1 again.
TEST_F(SortingTest, TapsWithinASecondAndTheShuffleAfterAWrongOne) {
  struct Case {
    const char* what;
    std::vector<int> taps;
    bool won;
  };
  // In the second case seven right taps bring the count to 8; 9 is then wrong and moves it to 9, 8
  // is wrong and moves it to 10, and 10 matches and wins. In the third, 10 comes while 9 is due:
  // it is wrong, the count moves to 10, and nothing is won.
  const Case cases[] = {
      {"in order", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, true},
      {"ten right after a wrong tap", {1, 2, 3, 4, 5, 6, 7, 9, 8, 10}, true},
      {"ten too early", {1, 2, 3, 4, 5, 6, 7, 8, 10}, false},
      {"a wrong first tap, then the next ones", {5, 2, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SortingGame_Test* game = Panel(nullptr);
    StepSeconds(1.2);
    bool wrong = false;
    for (size_t i = 0; i < c.taps.size(); ++i) {
      engine::Text* label = game->numberTexts[static_cast<size_t>(IndexOf(game, c.taps[i]))].Get();
      // Read before the tap, because the tap itself moves sortingNumber on.
      const bool inTurn = c.taps[i] == game->sortingNumber;
      TapNumber(game, c.taps[i]);
      wrong = wrong || !inTurn;
      EXPECT_EQ(LookOf(label), inTurn ? kRight : kWrong) << c.taps[i];
      // The count starts at 1 and grows by one a tap, so after the tap at i = 0 it is 2 and after
      // the tenth, i = 9, it is 11.
      EXPECT_EQ(game->sortingNumber, static_cast<int>(i) + 2);
    }
    EXPECT_EQ(game->gameWon, c.won);
    // Only an unfinished panel with a wrong tap is expected to shuffle. The second case has wrong
    // taps too but has won, so it stops here with the all-right one.
    if (!wrong || c.won) continue;
    // No time passes inside the tap loop, so one wait of just over a second takes the panel past
    // the shuffle that the wrong tap started.
    StepSeconds(1.1);
    EXPECT_EQ(game->sortingNumber, 1) << "shuffled: from 1 again";
    for (const auto& label : game->numberTexts) {
      EXPECT_EQ(LookOf(label.Get()), kInit);
      EXPECT_TRUE(Tappable(label.Get()));
    }
  }
}

TEST_F(SortingTest, BadLabelsAreLoggedAndTheirTapsIgnored) {
  SortingGame_Test* game = Panel(nullptr, 4);
  StepSeconds(1.2);
  EXPECT_TRUE(LogHas("4 number labels instead of 10; the panel counts to 4"));
  // The index is kept because IndexOf cannot find this label once its text is no longer "2".
  const int two = IndexOf(game, 2);
  game->numberTexts[static_cast<size_t>(two)]->text = "two";
  // An unreadable label, an index past the four labels and one below zero. Unlike a wrong tap, an
  // ignored one leaves the count at 1.
  for (int index : {two, 7, -1}) {
    SCOPED_TRACE(index);
    game->TapAnswear(index);
    EXPECT_EQ(game->sortingNumber, 1);
  }
  EXPECT_TRUE(LogHas("shows no number; the tap is ignored"));
  // With the text restored the labels read 1 to 4 again, and as the ignored taps used up no turn,
  // four taps in order are enough to win.
  game->numberTexts[static_cast<size_t>(two)]->text = "2";
  for (int n = 1; n <= 4; ++n) TapNumber(game, n);
  EXPECT_TRUE(game->gameWon) << "four labels count to four";
}

// --- Number door ----------------------------------------------------------------------------------

TEST_F(SortingTest, TheDoorShowsOnePanelAndOpensItsBasketsWhenSolvedUntilTheNextTap) {
  // This panel is only the original that the door is given. It stays switched off, and the count
  // of panels below leaves it out.
  SortingGame_Test* templ = Panel(nullptr);
  templ->Owner().SetActive(false);
  engine::SceneObject* basket = Basket({3, -2.5f, 0});
  auto* door = Place<NumberGame_Manager>("Door", {0, -1, 1}, {2, 3}, [&](NumberGame_Manager& d) {
    d.Owner().AddComponent<engine::Animator>();
    d.sortingGame = templ;
    d.spawnPos = {0, 1, -3};
    d.baskets.emplace_back(basket);
  });
  Step(3);
  EXPECT_TRUE(Locked(basket));
  // Both taps fall in the same frame, before the new panel has had any time to grow. The second is
  // still accepted but must not add a panel.
  EXPECT_TRUE(door->OnTap({0, -1}, 0));
  EXPECT_TRUE(door->OnTap({0, -1}, 0));
  ASSERT_TRUE(door->spwnObj);
  int panels = 0;
  for (SortingGame_Test* g : world().FindObjectsOfType<SortingGame_Test>()) panels += g != templ;
  EXPECT_EQ(panels, 1) << "a tap while a panel shows makes no second one";
  StepSeconds(1.2);
  EXPECT_NEAR(door->spwnObj->transform().LocalScale().x, 1, 1e-4) << "grown in";
  SortingGame_Test* game = door->sg.Get();
  // All ten taps come within one frame; the door then gets a few frames to see the win and raise
  // its counter to 1.
  for (int n = 1; n <= 10; ++n) TapNumber(game, n);
  Step(3);
  EXPECT_EQ(door->counter, 1);
  EXPECT_FALSE(Locked(basket)) << "solved: the baskets open";
  // Only three frames after the win the solved panel is still shrinking, so this tap can only
  // close the door. A new panel has to wait until the old one is gone.
  EXPECT_TRUE(door->OnTap({0, -1}, 0));
  Step(2);
  EXPECT_EQ(door->counter, 0);
  EXPECT_TRUE(Locked(basket)) << "the next tap closes the door";
  StepSeconds(1);
  EXPECT_FALSE(door->spwnObj) << "the won panel is gone";
  EXPECT_TRUE(door->OnTap({0, -1}, 0));
  EXPECT_TRUE(door->spwnObj) << "and the next tap brings a new one";
}

// --- Vault ----------------------------------------------------------------------------------------

class VaultTest : public QuizPanelsTest {
 protected:
  // The panel is switched off before the component and its references are added. A test then
  // switches it on itself or lets a tap on the vault do so, and the question is there about a
  // second later.
  QuestionGenerator* Panel(int answers = QuestionGenerator::Answers) {
    engine::SceneObject* panel = world().CreateObject("QuestionPanel", &hub->Owner());
    panel->SetActive(false);
    auto* quiz = panel->AddComponent<QuestionGenerator>();
    quiz->questionTxt = world().CreateObject("Question", panel)->AddComponent<engine::Text>();
    quiz->AnswearTxt = world().CreateObject("Chosen", panel)->AddComponent<engine::Text>();
    for (int i = 0; i < answers; ++i) quiz->answearTxts.emplace_back(Button(panel, "Answer" + std::to_string(i)));
    quiz->right = world().CreateObject("Right", panel);
    quiz->wrong = world().CreateObject("Wrong", panel);
    return quiz;
  }
  // std::stoi throws on text that does not start with a number, so call this only once a question
  // is out and before a test spoils a label.
  static std::vector<int> Offered(QuestionGenerator* quiz) {
    std::vector<int> numbers;
    for (const auto& label : quiz->answearTxts) numbers.push_back(std::stoi(label->text));
    return numbers;
  }
  static int IndexOf(QuestionGenerator* quiz, int number) {
    std::vector<int> offered = Offered(quiz);
    for (size_t i = 0; i < offered.size(); ++i)
      if (offered[i] == number) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(VaultTest, QuestionsOverManySeedsHaveTheirAnswerOnExactlyOneButton) {
  std::set<int> operators;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // Seeding comes before the panel is made, so each round's question depends on its seed alone
    // and a failure can be repeated from the traced number.
    world().Rand().Seed(seed);
    QuestionGenerator* quiz = Panel();
    quiz->Owner().SetActive(true);
    StepSeconds(1.1);
    const std::string& q = quiz->questionTxt->text;
    int a = 0, b = 0;
    char op = 0;
    // The closing = in the format does not add to the count of 3 that sscanf returns, so a missing
    // one would go unnoticed here; the next check looks for it.
    ASSERT_EQ(std::sscanf(q.c_str(), "%d %c %d =", &a, &op, &b), 3) << q;
    EXPECT_EQ(q.back(), '=');
    EXPECT_TRUE(a >= 3 && a <= 5 && b >= 1 && b <= 2) << q;
    const int n = op == '+' ? a + b : op == '*' ? a * b : a - b;
    EXPECT_EQ(quiz->answear, n);
    EXPECT_EQ(quiz->counter, op == '+' ? 0 : op == '*' ? 1 : 2);
    operators.insert(quiz->counter);
    std::vector<int> offered = Offered(quiz);
    EXPECT_EQ(std::count(offered.begin(), offered.end(), n), 1) << q;
    EXPECT_EQ(offered[static_cast<size_t>(quiz->answerCounter)], n);
    // Each place has a fixed distance from the answer, and the answer replaces one of them. For 4
    // * 2 = with answerCounter 2 the buttons read 6, 7, 8, 9, 10; with answerCounter 0 they read
    // 8, 7, 12, 9, 10. No distance is zero, so the answer cannot appear twice.
    std::vector<int> expected{n - 2, n - 1, n + 4, n + 1, n + 2};
    expected[static_cast<size_t>(quiz->answerCounter)] = n;
    EXPECT_EQ(offered, expected);
    // The panel goes at once so that it does not run on into the next seed. The reference q points
    // into its label and ends with it.
    world().DestroyNow(&quiz->Owner());
  }
  EXPECT_EQ(operators.size(), 3u) << "all three kinds of question come";
}

TEST_F(VaultTest, AWrongAnswerShowsItsMarkAndANewQuestionComesASecondLater) {
  QuestionGenerator* quiz = Panel();
  quiz->Owner().SetActive(true);
  StepSeconds(1.1);
  const int n = quiz->answear;
  // The wrong number n + 4 sits at index 2 unless the answer took that place; then index 0 still
  // holds n - 2. One of the two is there in either case, so the index is valid.
  const int wrongIndex = IndexOf(quiz, n + 4) >= 0 ? IndexOf(quiz, n + 4) : IndexOf(quiz, n - 2);
  quiz->Answear(wrongIndex);
  EXPECT_FALSE(quiz->isRight);
  EXPECT_TRUE(quiz->answeard);
  EXPECT_TRUE(quiz->wrong->ActiveSelf());
  EXPECT_FALSE(quiz->right->ActiveSelf());
  EXPECT_NE(quiz->AnswearTxt->text, std::to_string(n));
  // Just over the one-second delay, so the mark and the chosen number are cleared and the next
  // question is already written.
  StepSeconds(1.1);
  EXPECT_FALSE(quiz->wrong->ActiveSelf()) << "cleared for the new question";
  EXPECT_TRUE(quiz->AnswearTxt->text.empty());
  EXPECT_FALSE(quiz->questionTxt->text.empty());
}

TEST_F(VaultTest, ARightAnswerReleasesTheRewardOpensTheBasketsAndTheVaultIsDoneForTheVisit) {
  QuestionGenerator* quiz = Panel();
  // The reward starts static, so the check after the right answer can show that Answear itself
  // releases it, before any frame has passed.
  auto* reward = Place<IOSimple>("Reward", {-3, 0, -1}, {0.6f, 0.6f}, [](IOSimple& r) { r.isStatic = true; });
  engine::SceneObject* spot = world().CreateObject("RewardSpot", &hub->Owner());
  spot->transform().SetPosition({-5, -1, -1});
  quiz->wonObj = reward;
  quiz->movePos = spot;
  engine::SceneObject* basket = Basket({3, -2.5f, 0});
  auto* vault = Place<Vault_Manager>("Vault", {0, -1, 1}, {2, 3}, [&](Vault_Manager& v) {
    v.questionGenerator = &quiz->Owner();
    v.baskets.emplace_back(basket);
  });
  Step(3);
  EXPECT_TRUE(Locked(basket));
  EXPECT_TRUE(vault->OnTap({0, -1}, 0));
  EXPECT_TRUE(quiz->Owner().ActiveSelf());
  // The question must be out before the answer can be looked up among the labels.
  StepSeconds(1.2);
  EXPECT_TRUE(vault->OnTap({0, -1}, 0)) << "a tap while the panel shows";
  Step(2);
  EXPECT_TRUE(Locked(basket));
  quiz->Answear(IndexOf(quiz, quiz->answear));
  EXPECT_TRUE(quiz->isRight);
  EXPECT_TRUE(quiz->right->ActiveSelf());
  EXPECT_FALSE(reward->IsStatic());
  Step(3);
  EXPECT_EQ(vault->counter, 1);
  EXPECT_FALSE(Locked(basket));
  // Long enough for the reward to travel from x -3 to the spot at -5 and for the panel to shrink
  // and be destroyed.
  StepSeconds(1.5);
  EXPECT_NEAR(reward->Position().x, -5, 1e-3);
  EXPECT_FALSE(vault->spwnObj) << "the panel shrank away";
  EXPECT_TRUE(vault->OnTap({0, -1}, 0));
  Step(2);
  EXPECT_EQ(vault->counter, 0);
  EXPECT_TRUE(Locked(basket));
  // The tap before closed the vault, which on a number door would make room for a new panel; here
  // the quiz stays used up.
  EXPECT_TRUE(vault->OnTap({0, -1}, 0));
  StepSeconds(1.2);
  EXPECT_FALSE(vault->spwnObj) << "no panel again this visit";
}

// The panel closed before a right answer is gone for the visit: later taps reach for nothing.
TEST_F(VaultTest, TapsAfterThePanelWasClosedTouchNoGonePanel) {
  QuestionGenerator* quiz = Panel();
  engine::SceneObject* basket = Basket({3, -2.5f, 0});
  auto* vault = Place<Vault_Manager>("Vault", {0, -1, 1}, {2, 3}, [&](Vault_Manager& v) {
    v.questionGenerator = &quiz->Owner();
    v.baskets.emplace_back(basket);
  });
  Step(3);
  vault->OnTap({0, -1}, 0);
  StepSeconds(1.2);
  // The Ref is what tells that the panel is gone; quiz itself dangles after the next wait.
  engine::Ref<QuestionGenerator> kept = quiz;
  quiz->Transition();
  StepSeconds(1);
  ASSERT_FALSE(kept) << "closed and destroyed";
  // Each tap gets as long as a panel needs to come up, so a late reaction would show too. Closing
  // without a right answer must not count as solved: the counter stays 0.
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(vault->OnTap({0, -1}, 0));
    StepSeconds(1.2);
  }
  EXPECT_FALSE(vault->spwnObj);
  EXPECT_EQ(vault->counter, 0);
  EXPECT_TRUE(Locked(basket));
}

TEST_F(VaultTest, TooFewAnswerLabelsAreLoggedAndTheAnswerStillShows) {
  QuestionGenerator* quiz = Panel(3);
  quiz->Owner().SetActive(true);
  StepSeconds(1.1);
  EXPECT_TRUE(LogHas("3 answer labels instead of 5"));
  std::vector<int> offered = Offered(quiz);
  EXPECT_EQ(std::count(offered.begin(), offered.end(), quiz->answear), 1);
  // The label is spoiled only after Offered has read it. Index 0 then shows no number and index 9
  // lies past the three labels; neither may count as an answer.
  quiz->answearTxts[0]->text = "?";
  quiz->Answear(0);
  quiz->Answear(9);
  EXPECT_FALSE(quiz->answeard);
  EXPECT_TRUE(LogHas("shows no number; ignored"));
}

}  // namespace
