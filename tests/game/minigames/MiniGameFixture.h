/*
 * Builds a mini-game scene in two stages. MakeGame assembles it under an inactive root, so a test
 * can still change rates, callbacks or panels, and Begin then switches the root on and steps the
 * world once. The pointers at the end lead to parts of the scene made last, while the counting
 * helpers read the outcome back from the analytics events and the progress store.
 */
#pragma once

#include <string>

#include "../progression/ProgressFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/minigames/common/GameOverPanel.h"
#include "game/minigames/common/MiniGame.h"

namespace minigame_test {

// A mini-game scene made in code on an opened progress store: the game object with its camera, a
// result panel (animator, GameOverPanel, texts) and, when asked, a tutorial with a play button and
// a countdown panel. Every piece can be left out to show what the game does without it.
class MiniGameTest : public progress_test::StoreTest {
 protected:
  struct Parts {
    bool tutorial = false;
    bool resultPanel = true;
  };

  template <class T = MiniGame>
  T* MakeGame(const std::string& name, Parts parts = {}) {
    engine::SceneObject* root = world().CreateObject("Game");
    root->SetActive(false);
    // The root is already inactive when the game is added, and the fields below are filled in
    // before Begin activates it.
    T* game = root->AddComponent<T>();
    game->MiniGameName = name;
    engine::SceneObject* camera = world().CreateObject("Main Camera", root);
    camera->SetTag("MainCamera");
    camera->transform().SetPosition({0, 0, -10});
    camera->AddComponent<engine::Camera>();
    scoreText = world().CreateObject("Score", root)->AddComponent<engine::Text>();
    game->currentScoreTopText = scoreText;
    if (parts.resultPanel) {
      engine::SceneObject* panel = world().CreateObject("Result", root);
      // The panel starts hidden, so a test that finds it active after game over knows that the
      // game showed it.
      panel->SetActive(false);
      game->_gameOverAnimator = panel->AddComponent<engine::Animator>();
      resultPanel = panel->AddComponent<GameOverPanel>();
      game->finalScoreTxt = world().CreateObject("Final", panel)->AddComponent<engine::Text>();
      game->highScoreTxt = world().CreateObject("High", panel)->AddComponent<engine::Text>();
      game->coinsEarnedTxt = world().CreateObject("Coins", panel)->AddComponent<engine::Text>();
    }
    if (parts.tutorial) {
      engine::SceneObject* tutorial = world().CreateObject("Tutorial", root);
      tutorial->SetActive(false);
      game->tutorialPanel = tutorial;
      playButton = world().CreateObject("Play", tutorial)->AddComponent<engine::Button>();
      game->playBtn = playButton;
      engine::SceneObject* counter = world().CreateObject("Counter", root);
      counter->SetActive(false);
      game->counterPanelImage = counter->AddComponent<engine::Image>();
      game->counterText = world().CreateObject("Count", counter)->AddComponent<engine::Text>();
    }
    return game;
  }

  template <class T>
  void Begin(T* game) {
    game->Owner().SetActive(true);
    Step();
  }

  int Experience() { return keeper->Statistics().Experience; }
  // Looks at the first parameter only; an event that carries the name in a later one is not
  // counted.
  int EventsWith(const std::string& name, const std::string& param) {
    int n = 0;
    for (const auto& e : world().System<engine::AnalyticsService>().Events())
      if (e.name == name && !e.params.empty() && e.params[0].name == param) ++n;
    return n;
  }
  // Adds up repetitions, not rows: rows with 2 and 1 repetitions for the target give 3.
  int PlayActions(const std::string& target) {
    int n = 0;
    for (const auto& row : keeper->ActionsPerformedList())
      if (row.action_name == MiniGame::PlayMiniGameAction && row.performed_on == target) n += row.repetition;
    return n;
  }

  // MakeGame overwrites these only for the parts it makes, so a part left out keeps its earlier
  // value. They must not be used after their game is destroyed.
  engine::Text* scoreText = nullptr;
  engine::Button* playButton = nullptr;
  GameOverPanel* resultPanel = nullptr;
};

}  // namespace minigame_test
