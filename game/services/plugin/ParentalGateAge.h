#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/services/plugin/ParentalGateBase.h"

namespace engine {
class Text;
}

namespace QuilletPlugin::UI::Parentalgate {

// The year-of-birth gate in front of every outbound link: the player types a year on a keypad and the
// gate passes when the age it gives lies between lowestAge and highestAge. It calls its handler once
// (true: passed, false: left), destroys itself, and sends "Parental_Gate" with each outcome.
// Keypad keys send "ButtonPressed" with their digit (-1: delete), the leave key "Exit".
class ParentalGateAge : public GateBase {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Text> questionText;  // the question label; default none
  engine::Ref<engine::Text> subtitleText;  // the label under it; default none
  engine::Ref<engine::Text> answerText;    // shows the typed number; default none
  int lowestAge = 18;                      // youngest accepted age in years, included; default 18
  int highestAge = 100;                    // oldest accepted age in years, included; default 100

  void VisitFields(engine::FieldVisitor& v) override;

  // Shows the texts and keeps the handler.
  void Init(std::function<void(bool)> handler);
  // A keypad key: 0 to 9, or -1 for delete.
  void ButtonPressed(int num);
  int Input() const { return input_; }

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  void SetInput(int value);

  int input_ = 0;
};

}  // namespace QuilletPlugin::UI::Parentalgate
