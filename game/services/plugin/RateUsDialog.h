#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

namespace QuilletPlugin::UI::RateUs {

// The simple rate-us dialog, "Later" and "Rate Now", which comes in with an elastic scale. It opens
// nothing itself: the handler (true: rate now) decides, and "Rate_Us" tells the choice. Its buttons
// send "Later" and "RateNow".
class RateUsDialog : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> rateUsDialog;  // the panel the entry scales from 0.5 to 1; default none

  // Run-time state:
  std::function<void(bool)> handler;  // the caller's; true for "Rate Now"

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;

  // The first and second text labels among the dialog's children, in hierarchy order.
  void SetButtonText(const std::string& ok, const std::string& later);
  void Later();
  void RateNow();
  // Elastic ease-out (period 0.3) from start to end; value 0 gives start, 1 gives end.
  static float EaseOutElastic(float start, float end, float value);

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  engine::Routine Entry();
  void Answer(bool rate, const char* feedback);

  bool answered_ = false;
};

}  // namespace QuilletPlugin::UI::RateUs
