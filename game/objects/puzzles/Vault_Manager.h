#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IObject.h"

namespace engine {
class SceneObject;
class Text;
}

namespace Core::Entities {

// The vault's question panel: a small sum, product or difference and five answers, one of them
// right. The right answer releases the reward and the panel shrinks away; a wrong one shows its
// mark and a new question comes a second later.
class QuestionGenerator : public engine::Component {
 public:
  static constexpr int Answers = 5;
  static constexpr double QuestionDelay = 1;  // seconds before a question shows

  // Content fields (keys as named):
  engine::Ref<engine::Text> questionTxt;               // the question
  engine::Ref<engine::Text> AnswearTxt;                // the number chosen
  std::vector<engine::Ref<engine::Text>> answearTxts;  // the answer labels, each in a button; not Answers: logged, all used
  engine::Ref<engine::SceneObject> right;              // shown after a right answer
  engine::Ref<engine::SceneObject> wrong;              // shown after a wrong one
  engine::Ref<IObject> wonObj;                         // the reward, static until released; none
  engine::Ref<engine::SceneObject> movePos;            // where the reward goes; none: it stays

  // Run-time state:
  int counter = 0;        // the operator: 0 "+", 1 "*", 2 "-"
  int answear = 0;        // the right result
  int finalNumber = 0;    // the same, as written on its button
  int answerCounter = 0;  // the button showing it
  int randomNumber = 0;   // the number being written on a button
  bool isRight = false;   // the last answer was right
  bool answeard = false;  // an answer was given

  void VisitFields(engine::FieldVisitor& v) override;
  // The first time the panel shows, a question is made.
  void OnEnable() override;
  // "Answear" with the button's index; "Transition".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void Answear(int index);
  // The panel shrinks away and is destroyed.
  void Transition();

 private:
  engine::Routine MakeQuestion();
  void ClearAll();

  bool asked_ = false;
};

// The vault (keeps its template's id): a tap shows the question panel; a right answer unlocks its
// baskets. It can be solved once a visit: once the panel is gone, by an answer or closed, the vault
// shows no panel again until the room is opened anew.
class Vault_Manager : public IObject {
 public:
  static constexpr double ShowPause = 1;  // seconds the show routine waits after the panel comes

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> questionGenerator;      // the panel of the scene, inactive at first
  std::vector<engine::Ref<engine::SceneObject>> baskets;  // locked until the answer is right

  // Run-time state:
  engine::Ref<QuestionGenerator> qg;         // the panel's questions
  engine::Ref<engine::SceneObject> spwnObj;  // the panel while shown
  int counter = 0;                           // 0 until the answer is right, 1 after

  void VisitFields(engine::FieldVisitor& v) override;
  // Takes the panel's questions.
  void Init() override;
  void OnStart() override;
  // A right answer unlocks the baskets.
  void OnFrame() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;

 private:
  engine::Routine Show();

  bool shown_ = false;  // the panel came once this visit; gone, it never comes back
};

}  // namespace Core::Entities
