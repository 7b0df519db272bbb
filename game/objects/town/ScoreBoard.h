#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class Text;
}  // namespace engine
namespace Core {
class IOSimpleTap;
}

// One side of a two-sided score board: a tap counts a point (0 to 15, then 0 again); the side in
// the lead is happy and the other sad.
class ScoreBoard : public Core::Entities::IObject {
 public:
  static constexpr int32_t kScores = 16;

  // Content fields (keys as named):
  std::string tapSound, happySound, sadSound;      // sound keys; a key without a clip stays silent
  engine::Ref<engine::Text> scoreText;             // shows the score; none
  engine::Ref<ScoreBoard> opponentScoreBoard;      // the other side; none: no lead to compare
  engine::Ref<Core::IOSimpleTap> lights;           // the board's lights
  int32_t currentScore = 0;
  // Run-time state:
  engine::Ref<engine::Animator> anim;              // its own animator
  bool isWinnig = false;                           // this side is in the lead

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // One point more; the lead is checked; handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // The side that took the lead is happy and the other sad; both sides' flags follow the lead.
  void CheckOpponentScore();
  void PlaySound(const std::string& key);
  void PlayHappyAnimation();
  void PlaySadAnimation();
  // Taps the lights, and again 0.1 s later.
  engine::Routine LightsOnOff();

 private:
  void ShowScore();
  bool warnedNoOpponent_ = false;
};
