#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Core::Systems {
class InteractiveSystem;
}

namespace QuilletPlugin::UI::RateUs {

// The automatic rate prompt: counts play time while its routine runs and, after timeToDisplay
// seconds of it, waits for a calm moment and opens the star rate-us screen once per run.
class LovingTheGame : public engine::Component {
 public:
  static constexpr const char* RATE_THE_APP = "RATE_THE_APP";

  // Content fields (keys as named): none; the plugin makes the component.

  // Run-time state:
  engine::Ref<::Core::Systems::InteractiveSystem> interactiveSystem;  // the current scene's hub, which registers itself
  float time = 0;             // seconds of play counted in this run
  float timeToDisplay = 180;  // seconds of play before the prompt

  bool IsRated() const;
  void SetIsRated(bool rated);
  // Starts the prompt routine unless rated, already shown this run, no launches counted, or running.
  void tryShowDialog();
  // Stops the prompt routine; counted time above 150 s is lost.
  void StopTimer();
  bool IsCounting() const { return static_cast<bool>(tryShowDialogRoutine_); }

 private:
  engine::Routine ShowDialogRoutine();
  bool IsCalm() const;

  engine::RoutineHandle tryShowDialogRoutine_;
};

}  // namespace QuilletPlugin::UI::RateUs
