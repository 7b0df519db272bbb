/*
 * Locks a vault's baskets behind a small arithmetic question. A tap brings up the scene's panel,
 * whose first enabling makes a question; the answer buttons come back as messages, and a right
 * answer sets isRight. The vault polls that flag each frame instead of being called, and unlocks
 * the baskets while the panel still exists. A wrong answer only leads to a new question.
 */
#include "game/objects/puzzles/Vault_Manager.h"

#include <array>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/ui/Text.h"
#include "game/core/util/GameRandom.h"
#include "game/objects/puzzles/PuzzlePanels.h"

namespace Core::Entities {

void QuestionGenerator::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, questionTxt);
  ENGINE_FIELD(v, AnswearTxt);
  ENGINE_FIELD(v, answearTxts);
  ENGINE_FIELD(v, right);
  ENGINE_FIELD(v, wrong);
  ENGINE_FIELD(v, wonObj);
  ENGINE_FIELD(v, movePos);
}

void QuestionGenerator::OnEnable() {
  // The panel may be enabled more than once; only the first time makes a question here.
  if (asked_) return;
  asked_ = true;
  if (answearTxts.size() != Answers)
    GetWorld().GetLog().Warningf("{}: {} answer labels instead of {}", Owner().Name(), answearTxts.size(), Answers);
  StartRoutine(MakeQuestion());
}

void QuestionGenerator::ClearAll() {
  for (engine::Text* label : {questionTxt.Get(), AnswearTxt.Get()})
    if (label) label->text.clear();
  for (const auto& label : answearTxts)
    if (label) label->text.clear();
  for (engine::SceneObject* mark : {right.Get(), wrong.Get()})
    if (mark) mark->SetActive(false);
}

// The wait comes before the clearing, so the chosen number and the wrong mark stay readable for
// that second.
engine::Routine QuestionGenerator::MakeQuestion() {
  co_await engine::WaitSeconds(QuestionDelay);
  engine::Random& random = Library::Extensions::GameRandom();
  const int a = random.Range(3, 6);
  const int b = random.Range(1, 3);
  const int r = random.Range(0, 4);
  ClearAll();
  // Of the four draws 0 gives a product, 1 a difference, 2 and 3 a sum. With a from 3 to 5 and b 1
  // or 2, a difference is at least 3 - 2 = 1.
  counter = r == 0 ? 1 : r == 1 ? 2 : 0;
  static constexpr const char* kOperators[] = {" + ", " * ", " - "};
  if (questionTxt) questionTxt->text = std::to_string(a) + kOperators[counter] + std::to_string(b) + " =";
  const int n = counter == 0 ? a + b : counter == 1 ? a * b : a - b;
  answear = finalNumber = n;
  // No offer equals n, so one number alone is right. For 4 * 2 the offers are 6, 7, 12, 9, 10;
  // with the answer at index 2 the labels read 6, 7, 8, 9, 10.
  const std::array<int, Answers> offered{n - 2, n - 1, n + 4, n + 1, n + 2};
  const int labels = static_cast<int>(std::min<size_t>(answearTxts.size(), Answers));
  if (labels == 0) co_return;
  // Drawn among the labels present, so that with fewer than five the right number still gets a
  // place.
  answerCounter = random.Range(0, labels);
  for (int i = 0; i < labels; ++i) {
    randomNumber = i == answerCounter ? n : offered[static_cast<size_t>(i)];
    if (engine::Text* label = answearTxts[static_cast<size_t>(i)].Get()) label->text = std::to_string(randomNumber);
  }
}

bool QuestionGenerator::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "Answear") {
    Answear(arg.integer);
    return true;
  }
  if (name == "Transition") {
    Transition();
    return true;
  }
  return false;
}

void QuestionGenerator::Answear(int index) {
  int number = 0;
  // The choice is judged by the number its label shows, not by its index.
  if (!PuzzlePanels::NumberAt(answearTxts, index, number)) {
    GetWorld().GetLog().Warningf("{}: answer {} shows no number; ignored", Owner().Name(), index);
    return;
  }
  answeard = true;
  if (AnswearTxt) AnswearTxt->text = std::to_string(number);
  isRight = number == answear;
  if (right) right->SetActive(isRight);
  if (wrong) wrong->SetActive(!isRight);
  if (!isRight) {
    StartRoutine(MakeQuestion());
    return;
  }
  if (IObject* reward = wonObj.Get()) {
    reward->SetIsStatic(false);
    if (engine::SceneObject* place = movePos.Get()) reward->MoveTo(place->transform().Position(), nullptr, false);
  }
  Transition();
}

// The "Transition" message comes here without an answer too; isRight then stays as it was and the
// baskets stay locked.
void QuestionGenerator::Transition() { StartRoutine(PuzzlePanels::ShrinkAway(&Owner())); }

void Vault_Manager::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, questionGenerator);
  ENGINE_FIELD(v, baskets);
}

void Vault_Manager::Init() {
  qg = questionGenerator ? questionGenerator->GetComponent<QuestionGenerator>() : nullptr;
  if (!qg) GetWorld().GetLog().Warningf("{}: no question panel; the vault stays shut", Owner().Name());
}

void Vault_Manager::OnStart() { PuzzlePanels::SetBasketsLockedNextFrame(*this, baskets, true); }

void Vault_Manager::OnFrame() {
  // Holds on every frame from the right answer until the shrinking panel is destroyed and its
  // reference empties, so a tap in that time cannot keep the baskets locked.
  if (spwnObj && qg && qg->isRight) {
    PuzzlePanels::SetBasketsLockedNextFrame(*this, baskets, false);
    counter = 1;
  }
}

bool Vault_Manager::OnTap(engine::Vec2, int) {
  if (counter == 0) {
    // The panel is the scene's own: once it is gone, closed before a right answer too, the vault
    // never reaches for it again.
    if (!shown_ && qg && !qg->isRight) StartRoutine(Show());
  } else {
    // The first tap after the panel has gone takes this branch and only resets the counter; the
    // baskets are then locked as on any tap.
    counter = 0;
  }
  PuzzlePanels::SetBasketsLockedNextFrame(*this, baskets, true);
  return true;
}

engine::Routine Vault_Manager::Show() {
  shown_ = true;
  engine::Ref<engine::SceneObject> panel = questionGenerator;
  StartRoutine(PuzzlePanels::GrowIn(panel));
  panel->SetParent(&Owner());
  // From here on OnFrame watches for the right answer.
  spwnObj = panel;
  co_await engine::WaitSeconds(ShowPause);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::QuestionGenerator, "QuestionGenerator");
ENGINE_REGISTER_TYPE(Core::Entities::Vault_Manager, "Vault_Manager");
