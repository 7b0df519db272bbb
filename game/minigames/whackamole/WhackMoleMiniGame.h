#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/interaction/AudioClipMetadata.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class Button;
class Sprite;
class Text;
}  // namespace engine
class Mouse_Hole;

// Whack-a-mole: moles pop out of the holes below the game one after another at random, and each
// tap on a mole that is up scores a point until the clock runs out. A pause button stops the
// game's clock through the time scale.
class WhackMoleMiniGame : public MiniGame {
 public:
  static constexpr int MaxWait = 3;  // the spawner waits 0 to this many whole seconds between moles

  // Content fields (keys as named):
  engine::Ref<engine::Button> pauseButton;         // toggles the pause; none: no pause
  std::vector<engine::Ref<engine::Sprite>> moleSprite;  // the mole pictures, one drawn per pop-up; empty: no moles, logged
  float updownTime = 0.3f;                          // seconds of a mole's rise, and again of its fall; default 0.3
  float GameTime = 30;                              // the clock's start, seconds; default 30
  engine::Ref<engine::Text> timeText;               // the clock; none
  AudioClipMetadata whackSFX;                       // `key`: the sound of a hit; none: silent

  // Run-time state:
  std::vector<engine::Ref<Mouse_Hole>> holes;  // every hole below the game, found on creation

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the pause button and starts the spawner and the clock; once per play.
  void StartGame();
  // Switches the time scale between 0 and 1.
  void Pause();
  // A mole was hit: its sound and one point.
  void onWhacked();
  bool Started() const { return started_; }

 private:
  engine::Routine Game();
  engine::Routine Timer();
  // A hole without a mole up, drawn uniformly; none when every hole has one.
  Mouse_Hole* FreeHole();

  engine::RoutineHandle spawner_;
  bool started_ = false;
  int initToken_ = 0, pauseToken_ = 0;
};
