#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
class Text;
}

namespace Core::Entities {

// The number-sorting panel: its buttons show 1 to 10 in shuffled places; tapped in ascending order
// the puzzle is won and the panel shrinks away. A wrong tap colours the button and shuffles again a
// second later, starting over from 1.
class SortingGame_Test : public engine::Component {
 public:
  static constexpr int Labels = 10;
  static constexpr double ShuffleDelay = 1;  // seconds before a shuffle takes effect

  // Content fields (keys as named):
  std::vector<engine::Ref<engine::Text>> numberTexts;  // the labels, each in a button; not Labels: logged, all used
  engine::Color rightColor = engine::Color::White();   // a button tapped in order
  engine::Color wrongColor = engine::Color::White();   // a button tapped out of order
  engine::Color initColor = engine::Color::White();    // every button after a shuffle

  // Run-time state:
  std::vector<int> numbers;  // the shuffled order: label numbers[k] shows k + 1
  int randomNumber = 0;      // the number being written during a shuffle
  int sortingNumber = 1;     // the number to tap next
  bool gameWon = false;      // the last number was tapped in order; the door reads and clears it

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  // "TapAnswear" with the label's index: one tap.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // One tap on the label at the index.
  void TapAnswear(int index);
  // Starts a shuffle.
  void GenerateRandom();

 private:
  engine::Routine Shuffle();
};

// The number door (keeps its template's id): a tap brings the sorting panel; once it is solved the
// door opens and its baskets unlock; the next tap closes it and locks them again.
class NumberGame_Manager : public IObject {
 public:
  static constexpr double SpawnPause = 1;  // seconds the spawn routine waits after the panel comes

  // Content fields (keys as named):
  engine::Vec3 spawnPos;                                 // world place of the panel
  engine::Ref<SortingGame_Test> sortingGame;             // the panel template; none: logged, no panel
  std::vector<engine::Ref<engine::SceneObject>> baskets;  // locked until the puzzle is solved

  // Run-time state:
  engine::Ref<engine::SceneObject> spwnObj;  // the panel shown, if any
  engine::Ref<SortingGame_Test> sg;          // its sorting game
  engine::Ref<engine::Animator> doorAnim;    // "anim0" closed, "anim1" open
  int counter = 0;                           // 0 unsolved, 1 solved and open

  void VisitFields(engine::FieldVisitor& v) override;
  // Takes its animator and closes.
  void Init() override;
  // Locks the baskets on the next frame.
  void OnStart() override;
  // A won panel opens the door and unlocks the baskets.
  void OnFrame() override;
  // Unsolved: shows a panel unless one is there; solved: closes. Handled either way.
  bool OnTap(engine::Vec2 point, int pointerId) override;

 private:
  void Play(const char* state);
  engine::Routine Spawn();
};

}  // namespace Core::Entities
