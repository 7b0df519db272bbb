#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"

namespace engine {
class Text;
}

namespace QuilletPlugin::UI::Parentalgate {

// What every parental gate shares: it answers its handler exactly once (true: passed, false: left),
// removes itself and sends "Parental_Gate" with the outcome; leaving stops a running check.
class GateBase : public engine::Component {
 public:
  // Run-time state:
  std::function<void(bool)> handler;  // set by whoever opens the gate

  void Exit();
  bool Checking() const { return static_cast<bool>(checkRoutine_); }

 protected:
  // The colours the answer's label takes while a check shows its outcome.
  struct CheckLook {
    engine::Color pass;
    engine::Color fail;
  };
  // Checks an answer once it is complete: after 0.5 s a right one turns the label to the pass colour
  // and passes the gate 0.5 s later; a wrong one turns it to the fail colour, shakes it, restores
  // its colour, runs `clear` and sends "Fail", and the gate waits for the next answer.
  void StartCheck(engine::Ref<engine::Text> label, std::function<bool()> right, CheckLook look,
                  std::function<void()> clear);
  // Calls the handler once, removes the gate and sends the outcome.
  void Finish(bool passed, const char* feedback);

  bool finished_ = false;
  engine::RoutineHandle checkRoutine_;

 private:
  engine::Routine Check(engine::Ref<engine::Text> label, std::function<bool()> right, CheckLook look,
                        std::function<void()> clear);
};

// Sends "Parental_Gate" with "Feedback" = feedback ("Pass", "Fail" or "Canceled").
void SendParentalGateEvent(const char* feedback);
// Shakes a label from side to side (two swings of 10 units), then waits 0.5 s.
engine::Routine ShakeLabel(engine::Ref<engine::Text> label);

}  // namespace QuilletPlugin::UI::Parentalgate
