/*
 * Counts taps on one board, shows the number and compares it with the linked board after each tap.
 * The lead is held as a flag on both boards, and the happy and sad reactions are set off when it
 * changes hands. One tap can therefore change the state, animation and sound of the other board
 * too.
 */
#include "game/objects/town/ScoreBoard.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/bases/common/IOSimpleTap.h"

ENGINE_REGISTER_TYPE(ScoreBoard, "ScoreBoard");

void ScoreBoard::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, tapSound);
  ENGINE_FIELD(v, happySound);
  ENGINE_FIELD(v, sadSound);
  ENGINE_FIELD(v, scoreText);
  ENGINE_FIELD(v, opponentScoreBoard);
  ENGINE_FIELD(v, lights);
  ENGINE_FIELD(v, currentScore);
}

void ScoreBoard::Init() {
  IObject::Init();
  anim = Owner().GetComponent<engine::Animator>();
  // Shows the score loaded from the content fields before any tap is made.
  ShowScore();
  tapSound = SoundKey(tapSound, "");
  happySound = SoundKey(happySound, "");
  sadSound = SoundKey(sadSound, "");
}

void ScoreBoard::ShowScore() {
  if (engine::Text* shown = scoreText.Get()) shown->text = std::to_string(currentScore);
}

bool ScoreBoard::OnTap(engine::Vec2, int) {
  // 15 + 1 = 16 wraps to 0, so a tap can also lose the lead: at 15 to 3 the next one makes it 0 to
  // 3.
  currentScore = (currentScore + 1) % kScores;
  ShowScore();
  CheckOpponentScore();
  PlaySound(tapSound);
  return true;
}

// A tie fits neither branch and leaves the flags alone: going from 3:2 to 3:3 the leader stays
// happy, and the lead moves over at 3:4.
void ScoreBoard::CheckOpponentScore() {
  ScoreBoard* other = opponentScoreBoard.Get();
  if (!other) {
    // Logged once per board, as this runs on each tap.
    if (!warnedNoOpponent_) GetWorld().GetLog().Warningf("{}: no opponent board; no lead is kept", Owner().Name());
    warnedNoOpponent_ = true;
    return;
  }
  // Both flags change: with only this side's flag, a side that loses the lead and takes it back
  // would still read as winning on the other side and never turn happy again.
  if (other->currentScore < currentScore && !isWinnig) {
    isWinnig = true;
    other->isWinnig = false;
    PlayHappyAnimation();
    other->PlaySadAnimation();
  } else if (currentScore < other->currentScore && isWinnig) {
    isWinnig = false;
    other->isWinnig = true;
    PlaySadAnimation();
    other->PlayHappyAnimation();
  }
}

void ScoreBoard::PlaySound(const std::string& key) {
  if (!key.empty()) PlayOneShot(key, 1);
}

void ScoreBoard::PlayHappyAnimation() {
  if (engine::Animator* own = anim.Get()) own->Play("anim0");
  PlaySound(happySound);
}

void ScoreBoard::PlaySadAnimation() {
  if (engine::Animator* own = anim.Get()) own->Play("anim1");
  PlaySound(sadSound);
}

engine::Routine ScoreBoard::LightsOnOff() {
  if (Core::IOSimpleTap* tap = lights.Get()) tap->OnTap(tap->Position().xy(), -1);
  co_await engine::WaitSeconds(0.1);
  // The reference is read again after the wait, since it may no longer hold the lights.
  if (Core::IOSimpleTap* tap = lights.Get()) tap->OnTap(tap->Position().xy(), -1);
}
