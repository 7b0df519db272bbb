#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/plugin/ParentalGateBase.h"

namespace engine {
class Text;
}

namespace QuilletPlugin::UI::Parentalgate {

// The digit gate: the player types digits until the answer's length is reached; the gate passes
// when they equal the answer. It calls its handler once (true: passed, false: left), destroys
// itself, and sends "Parental_Gate" with each outcome. Its keys (PGButton) type the digit of their
// object's name; the leave key sends "Exit".
class ParentalGate : public GateBase {
 public:
  // Content fields (keys as named):
  std::string answer;                // the digits that pass; default empty (never passes)
  std::string question;              // the question shown; default empty
  engine::Ref<engine::Text> message; // a label for a message; default none

  // Run-time state:
  engine::Ref<engine::Text> answerText;    // the typed digits' label, registered by AnswerText
  engine::Ref<engine::Text> questionText;  // the question's label, registered by QuestionText
  std::string typed;                       // the digits typed so far

  void VisitFields(engine::FieldVisitor& v) override;

  // One key: its digit as text.
  void ButtonPressed(const std::string& num);
  void SetAnswerText(engine::Text* text);
  void SetQuestionText(engine::Text* text);
  void SetMessageText(const std::string& msg);

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  void ShowTyped();
};

// Registers its label as the question of the gate among its parents.
class QuestionText : public engine::Component {
 public:
  // Content fields (keys as named): none.
  void OnStart() override;
};

// Registers its label as the typed digits of the gate among its parents.
class AnswerText : public engine::Component {
 public:
  // Content fields (keys as named): none.
  void OnStart() override;
};

// A digit key of the gate: its object's name is the digit it types. Its button sends "Pressed".
class PGButton : public engine::Component {
 public:
  // Content fields (keys as named): none.

  // Run-time state:
  engine::Ref<ParentalGate> parentalGate;  // found among the key's parents on its first frame

  void OnStart() override;
  void Pressed();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
};

}  // namespace QuilletPlugin::UI::Parentalgate
