/*
 * Drives a whack-a-mole round with two routines started together by StartGame: Game keeps raising
 * moles in free holes, and Timer counts down, then stops Game and ends the play. OnCreate prepares
 * the holes and pictures beforehand, and the base's GameInitCallBack sets StartGame off. Hits come
 * back from the holes through onWhacked, which scores.
 */
#include "game/minigames/whackamole/WhackMoleMiniGame.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/platform/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/interaction/SoundManager.h"
#include "game/minigames/common/ClockText.h"
#include "game/minigames/whackamole/Mouse_Hole.h"

void WhackMoleMiniGame::VisitFields(engine::FieldVisitor& v) {
  MiniGame::VisitFields(v);
  ENGINE_FIELD(v, pauseButton);
  ENGINE_FIELD(v, moleSprite);
  ENGINE_FIELD(v, updownTime);
  ENGINE_FIELD(v, GameTime);
  ENGINE_FIELD(v, timeText);
  ENGINE_FIELD(v, whackSFX);
}

void WhackMoleMiniGame::OnCreate() {
  MiniGame::OnCreate();
  engine::Log& log = GetWorld().GetLog();
  if (pauseButton) pauseButton->Owner().SetActive(false);
  holes.clear();
  for (Mouse_Hole* hole : Owner().GetComponentsInChildren<Mouse_Hole>(true)) {
    hole->Init(this);
    holes.emplace_back(hole);
  }
  if (holes.empty()) log.Errorf("Whack-a-mole '{}' has no holes; no mole rises", MiniGameName);
  // Empty references go first, so the spawner draws among set pictures alone and the check below
  // counts usable ones.
  std::erase_if(moleSprite, [](const engine::Ref<engine::Sprite>& s) { return !s; });
  if (moleSprite.empty()) log.Errorf("Whack-a-mole '{}' has no mole pictures; no mole rises", MiniGameName);
  // Written as a negation so that NaN is caught too; with 0 or NaN the rise loop would not run and
  // the mole would stay at DownY.
  if (!(updownTime > 0)) {
    log.Warningf("Whack-a-mole '{}': updownTime {} is not above 0; 0.3 is used", MiniGameName, updownTime);
    updownTime = 0.3f;
  }
  if (SFX) whackSFX.key = SFX->GetAudioKey(whackSFX.key, "");
}

void WhackMoleMiniGame::OnEnable() {
  MiniGame::OnEnable();
  engine::Ref<WhackMoleMiniGame> self(this);
  // Listening before the base's first frame: without a tutorial play starts there, and the game
  // must start with it.
  initToken_ = GameInitCallBack.Add([self] {
    if (self) self->StartGame();
  });
  if (pauseButton)
    pauseToken_ = pauseButton->onClick.Add([self] {
      if (self) self->Pause();
    });
}

void WhackMoleMiniGame::OnDisable() {
  GameInitCallBack.Remove(initToken_);
  if (pauseButton) pauseButton->onClick.Remove(pauseToken_);
  initToken_ = pauseToken_ = 0;
  MiniGame::OnDisable();
}

void WhackMoleMiniGame::StartGame() {
  if (started_) return;
  started_ = true;
  if (pauseButton) pauseButton->Owner().SetActive(true);
  // The spawner starts first because Timer takes its first step at once and, with GameTime below
  // 0, already stops `spawner_` there.
  spawner_ = StartRoutine(Game());
  StartRoutine(Timer());
}

void WhackMoleMiniGame::Pause() {
  engine::World& world = GetWorld();
  // Any scale other than 0 counts as running: 0.5 turns to 0, and the next press gives 1, not 0.5.
  world.SetTimeScale(world.TimeScale() == 0 ? 1 : 0);
}

void WhackMoleMiniGame::onWhacked() {
  if (SFX) SFX->PlayOneShot(whackSFX.key, 1);
  GainScore(1);
}

Mouse_Hole* WhackMoleMiniGame::FreeHole() {
  std::vector<Mouse_Hole*> free;
  for (const auto& hole : holes)
    if (hole && !hole->activated) free.push_back(hole.Get());
  if (free.empty()) return nullptr;
  return free[static_cast<size_t>(GetWorld().Rand().Range(0, static_cast<int>(free.size())))];
}

engine::Routine WhackMoleMiniGame::Game() {
  engine::World& world = GetWorld();
  for (;;) {
    // Every hole busy (or none there): try again next frame rather than draw without end.
    Mouse_Hole* hole = moleSprite.empty() ? nullptr : FreeHole();
    if (!hole) {
      co_await engine::WaitNextFrame();
      continue;
    }
    engine::Sprite* picture = moleSprite[static_cast<size_t>(world.Rand().Range(0, static_cast<int>(moleSprite.size())))];
    hole->Activate(picture, updownTime);
    // Draws 0, 1, 2 or 3; a 0 still waits one frame, which keeps this endless loop from holding up
    // the game.
    const int wait = world.Rand().Range(0, MaxWait + 1);
    if (wait == 0)
      co_await engine::WaitNextFrame();
    else
      co_await engine::WaitSeconds(wait);
  }
}

engine::Routine WhackMoleMiniGame::Timer() {
  engine::World& world = GetWorld();
  for (double left = GameTime;; left -= world.DeltaTime()) {
    // A time of exactly 0 still gets its frame: with GameTime 1 and frames of 0.5 s the clock text
    // receives 1, 0.5 and 0, and the play ends at -0.5.
    if (!(left >= 0)) {
      StopRoutine(spawner_);
      if (pauseButton) pauseButton->Owner().SetActive(false);
      SetGameOver(true);
      co_return;
    }
    if (timeText) timeText->text = ClockText(left);
    co_await engine::WaitNextFrame();
  }
}

ENGINE_REGISTER_TYPE(WhackMoleMiniGame, "WhackMoleMiniGame");
