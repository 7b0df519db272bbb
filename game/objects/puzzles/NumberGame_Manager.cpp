/*
 * Runs a puzzle of tapping numbers in ascending order and the door it opens. A tap on the closed
 * door spawns the panel, which shuffles its labels and takes each button tap as a "TapAnswear"
 * message. After the last number the panel raises gameWon; the door polls that flag every frame,
 * opens, unlocks its baskets and clears it. The door's counter decides whether the next tap asks
 * for a panel or closes the door.
 */
#include "game/objects/puzzles/NumberGame_Manager.h"

#include <numeric>
#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "game/core/util/GameRandom.h"
#include "game/objects/puzzles/PuzzlePanels.h"

namespace Core::Entities {

void SortingGame_Test::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, numberTexts);
  ENGINE_FIELD(v, rightColor);
  ENGINE_FIELD(v, wrongColor);
  ENGINE_FIELD(v, initColor);
}

void SortingGame_Test::OnStart() {
  // A different label count only warns: with 8 labels the puzzle is won at 8.
  if (numberTexts.size() != Labels)
    GetWorld().GetLog().Warningf("{}: {} number labels instead of {}; the panel counts to {}", Owner().Name(),
                                 numberTexts.size(), Labels, numberTexts.size());
  GenerateRandom();
}

void SortingGame_Test::GenerateRandom() { StartRoutine(Shuffle()); }

engine::Routine SortingGame_Test::Shuffle() {
  // The wait keeps a wrong button's colour on show before everything is reset.
  co_await engine::WaitSeconds(ShuffleDelay);
  const int count = static_cast<int>(numberTexts.size());
  numbers.resize(static_cast<size_t>(count));
  std::iota(numbers.begin(), numbers.end(), 0);
  engine::Random& random = Library::Extensions::GameRandom();
  // Each place, from the last down, swaps with itself or an earlier one, so every label index
  // stays in the list exactly once.
  for (int i = count - 1; i > 0; --i) std::swap(numbers[static_cast<size_t>(i)], numbers[static_cast<size_t>(random.Range(0, i + 1))]);
  for (const auto& label : numberTexts) {
    if (!label) continue;
    if (engine::Graphic* look = PuzzlePanels::ButtonLook(*label)) look->color = initColor;
    // Buttons tapped in the previous round were switched off by TapAnswear and come back here.
    PuzzlePanels::SetButtonTappable(*label, true);
  }
  sortingNumber = 1;
  // With numbers {2, 0, 1}, label 2 shows 1, label 0 shows 2 and label 1 shows 3.
  for (int k = 0; k < count; ++k) {
    randomNumber = k + 1;
    if (engine::Text* label = numberTexts[static_cast<size_t>(numbers[static_cast<size_t>(k)])].Get())
      label->text = std::to_string(randomNumber);
  }
}

bool SortingGame_Test::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "TapAnswear") return false;
  TapAnswear(arg.integer);
  return true;
}

void SortingGame_Test::TapAnswear(int index) {
  int number = 0;
  // The index is the label's place in numberTexts, not the number it shows.
  engine::Text* label = PuzzlePanels::NumberAt(numberTexts, index, number);
  if (!label) {
    GetWorld().GetLog().Warningf("{}: label {} shows no number; the tap is ignored", Owner().Name(), index);
    return;
  }
  // A tapped button stays off until the next shuffle, so one number is not counted twice in a
  // round.
  PuzzlePanels::SetButtonTappable(*label, false);
  engine::Graphic* look = PuzzlePanels::ButtonLook(*label);
  if (number == sortingNumber) {
    if (look) look->color = rightColor;
  } else {
    if (look) look->color = wrongColor;
    GenerateRandom();
  }
  // Tested before the increment below: with 10 labels, sortingNumber is 10 when the last tap
  // arrives, and that tap must itself be number 10.
  if (sortingNumber >= static_cast<int>(numberTexts.size()) && number == sortingNumber) {
    gameWon = true;
    StartRoutine(PuzzlePanels::ShrinkAway(&Owner()));
  }
  ++sortingNumber;
}

void NumberGame_Manager::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, spawnPos);
  ENGINE_FIELD(v, sortingGame);
  ENGINE_FIELD(v, baskets);
}

void NumberGame_Manager::Init() {
  doorAnim = Owner().GetComponentInChildren<engine::Animator>();
  counter = 0;
  Play("anim0");
}

void NumberGame_Manager::Play(const char* state) {
  if (engine::Animator* animator = doorAnim.Get()) animator->Play(state);
}

void NumberGame_Manager::OnStart() { PuzzlePanels::SetBasketsLockedNextFrame(*this, baskets, true); }

void NumberGame_Manager::OnFrame() {
  SortingGame_Test* game = spwnObj ? sg.Get() : nullptr;
  if (game && game->gameWon) {
    Play("anim1");
    PuzzlePanels::SetBasketsLockedNextFrame(*this, baskets, false);
    ++counter;
    // Left set, the flag would raise counter to 2 on the next frame, the check below would return
    // it to 0, and the door would count as unsolved while open.
    game->gameWon = false;
  }
  if (counter > 1) counter = 0;
}

bool NumberGame_Manager::OnTap(engine::Vec2, int) {
  if (counter == 0) {
    // While a panel is held, further taps make no second one.
    if (!spwnObj) StartRoutine(Spawn());
  } else {
    Play("anim0");
    counter = 0;
  }
  PuzzlePanels::SetBasketsLockedNextFrame(*this, baskets, true);
  return true;
}

engine::Routine NumberGame_Manager::Spawn() {
  SortingGame_Test* templ = sortingGame.Get();
  // Nothing is stored on this path, so each later tap tries again and logs again.
  if (!templ) {
    GetWorld().GetLog().Warningf("{}: no sorting panel to show", Owner().Name());
    co_return;
  }
  engine::SceneObject* panel = GetWorld().Instantiate(templ->Owner(), nullptr, spawnPos, engine::Quat::Identity());
  // Held from the first frame, so that a second tap finds the panel and makes no other.
  spwnObj = panel;
  sg = panel->GetComponent<SortingGame_Test>();
  StartRoutine(PuzzlePanels::GrowIn(spwnObj));
  panel->SetParent(&Owner());
  if (sg) sg->GenerateRandom();
  co_await engine::WaitSeconds(SpawnPause);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::SortingGame_Test, "SortingGame_Test");
ENGINE_REGISTER_TYPE(Core::Entities::NumberGame_Manager, "NumberGame_Manager");
