#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/minigames/common/MiniGame.h"

namespace engine {
class Animator;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class FindFoodPlate;

// Find food, a shell game: one of the bowls is lifted to show a prize beneath and closed again,
// then neighbouring bowls swap places in arcs, 3 to 9 swaps. A tap on the bowl that hides the prize
// scores, a cat's hand takes the prize and the next level starts with faster swaps; a wrong pick
// ends the game, and so does the right pick of the last level.
class FindFood : public MiniGame {
 public:
  static constexpr int MaxLevels = 4;           // a perfect play-through ends after this many picks
  static constexpr float SpeedStep = 0.02f;     // swap speed added per level from level 2
  static constexpr int MinSwaps = 3, MaxSwaps = 9;
  static constexpr float DefaultSpeed = 0.1f;
  static constexpr const char* LevelPrefix = "Level - ";

  // Content fields (keys as named):
  engine::Ref<engine::Animator> hand;          // the cat's hand; its first child holds a caught prize; none
  float speed = DefaultSpeed;                  // share of the remaining way a swapping bowl covers a frame, above 0
  float y = 1.25f;                             // how far above and below their row two swapping bowls pass
  engine::Ref<engine::Sprite> prizeSprite;     // the prize; none
  engine::Ref<engine::Sprite> ultimatePrize;   // the prize of the last level; none: prizeSprite
  std::vector<engine::Ref<engine::SceneObject>> Levels;  // the layouts, bowls "1", "2", "3"... in row order
  engine::Ref<engine::SceneObject> Canvas;     // the level banner; its first text shows the level; none
  int levelCount = 0;                          // the level shown last, counted from 1 once shown

  // Run-time state:
  engine::Vec3 handOffset;
  engine::Ref<FindFoodPlate> winnerPlate;
  engine::Ref<engine::SpriteRenderer> gift;
  std::vector<engine::Ref<FindFoodPlate>> plates;  // the bowls of the shown layout
  engine::Ref<engine::SceneObject> selectedLevel;
  bool clicked = true;  // picks are locked
  int swaps = 0;        // swaps of the last shuffle

  void VisitFields(engine::FieldVisitor& v) override;
  void GameInit() override;

  // The pick of a bowl, run as a routine of the bowl.
  engine::Routine OnClick(engine::Ref<FindFoodPlate> picked);
  // The bowl of the shown layout named "1", "2", ...; none when it has no such bowl.
  FindFoodPlate* Bowl(int number) const;

 private:
  engine::Routine GetLevel();
  engine::Routine StartGame();
  engine::Routine Shuffle();
  engine::Routine Exchange(int a, int b);
  void TakePlates();
  bool Playable(const engine::SceneObject& layout) const;
};
