/*
 * Runs a keypad gate that compares typed digits with a preset answer. On start, the question
 * label, the answer label and the keys each look up the gate among their parents. A "Pressed"
 * message makes a key hand its object's name to the gate, which appends it to the typed text and
 * shows it. Once the text is as long as the answer, the check inherited from GateBase either
 * finishes the gate or empties the text for another try.
 */
#include "game/services/plugin/ParentalGate.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/ParentalGateBase.h"

namespace QuilletPlugin::UI::Parentalgate {

void ParentalGate::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, answer);
  ENGINE_FIELD(v, question);
  ENGINE_FIELD(v, message);
}

void ParentalGate::ShowTyped() {
  if (answerText) answerText->text = typed;
}

// Shows the text typed so far at once, so a label that registers late still agrees with the gate.
void ParentalGate::SetAnswerText(engine::Text* text) {
  answerText = text;
  ShowTyped();
}

void ParentalGate::SetQuestionText(engine::Text* text) {
  questionText = text;
  if (questionText) questionText->text = question;
}

void ParentalGate::SetMessageText(const std::string& msg) {
  if (message) message->text = msg;
}

void ParentalGate::ButtonPressed(const std::string& num) {
  // Keys are dropped while a check runs, because the comparison reads the typed text after a delay
  // and must see what was complete when it started.
  if (checkRoutine_ || finished_) return;
  if (num.size() != 1 || num[0] < '0' || num[0] > '9') {
    GetWorld().GetLog().Warningf("Parental gate key \"{}\" is no digit; ignored", num);
    return;
  }
  typed += num;
  ShowTyped();
  // With the answer "42", typing 4 returns here (1 < 2) and typing 2 starts the check. An empty
  // answer starts it on the first digit, which can't match.
  if (typed.size() < answer.size()) return;
  StartCheck(answerText, [this] { return typed == answer; }, {engine::Color(0, 1, 0, 1), engine::Color(1, 0, 0, 1)},
             [this] {
               typed.clear();
               ShowTyped();
             });
}

bool ParentalGate::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "ButtonPressed") ButtonPressed(arg.text);
  else if (name == "Exit") Exit();
  else return false;
  return true;
}

void QuestionText::OnStart() {
  if (auto* gate = Owner().GetComponentInParent<ParentalGate>(true)) gate->SetQuestionText(Owner().GetComponent<engine::Text>());
}

void AnswerText::OnStart() {
  if (auto* gate = Owner().GetComponentInParent<ParentalGate>(true)) gate->SetAnswerText(Owner().GetComponent<engine::Text>());
}

void PGButton::OnStart() { parentalGate = Owner().GetComponentInParent<ParentalGate>(true); }

void PGButton::Pressed() {
  if (parentalGate) parentalGate->ButtonPressed(Owner().Name());
}

bool PGButton::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "Pressed") return false;
  Pressed();
  return true;
}

}  // namespace QuilletPlugin::UI::Parentalgate

ENGINE_REGISTER_TYPE(QuilletPlugin::UI::Parentalgate::ParentalGate, "ParentalGate");
ENGINE_REGISTER_TYPE(QuilletPlugin::UI::Parentalgate::QuestionText, "QuestionText");
ENGINE_REGISTER_TYPE(QuilletPlugin::UI::Parentalgate::AnswerText, "AnswerText");
ENGINE_REGISTER_TYPE(QuilletPlugin::UI::Parentalgate::PGButton, "PGButton");
