/*
 * Shows a two-button rating prompt that springs in and reports one choice. OnStart launches Entry,
 * which rescales the panel frame by frame, while either button message leads to Answer, which
 * removes the dialog, calls the handler and sends the analytics event.
 */
#include "game/services/plugin/RateUsDialog.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace QuilletPlugin::UI::RateUs {

void RateUsDialog::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, rateUsDialog); }

void RateUsDialog::OnStart() { StartRoutine(Entry()); }

float RateUsDialog::EaseOutElastic(float start, float end, float value) {
  if (value <= 0) return start;
  if (value >= 1) return end;
  const float d = end - start;
  const float period = 0.3f;
  // The decaying sine overshoots before it settles: from 0.5 to 1, a value of 0.15 puts the sine
  // at its peak and gives about 1.18.
  return d * std::pow(2.f, -10 * value) * std::sin((value - period / 4) * 2 * std::numbers::pi_v<float> / period) + d +
         start;
}

engine::Routine RateUsDialog::Entry() {
  float p = 0;
  while (true) {
    const float scale = EaseOutElastic(0.5f, 1, p);
    if (rateUsDialog) rateUsDialog->transform().SetLocalScale({scale, scale, scale});
    if (p >= 1) co_return;
    // Progress counts frames, not seconds, so the entry takes about 50 of them. The clamp makes
    // the last step land on 1, where the loop ends at full scale.
    p = std::clamp(p + 0.02f, 0.f, 1.f);
    co_await engine::WaitNextFrame();
  }
}

void RateUsDialog::SetButtonText(const std::string& ok, const std::string& later) {
  std::vector<engine::Text*> labels = Owner().GetComponentsInChildren<engine::Text>(true);
  if (labels.size() > 0) labels[0]->text = ok;
  if (labels.size() > 1) labels[1]->text = later;
}

void RateUsDialog::Later() { Answer(false, "Later"); }
void RateUsDialog::RateNow() { Answer(true, "Rate Now"); }

void RateUsDialog::Answer(bool rate, const char* feedback) {
  // The flag drops a second tap, so the handler and the event each fire once per dialog.
  if (answered_) return;
  answered_ = true;
  GetWorld().Destroy(&Owner());
  std::function<void(bool)> h = std::move(handler);
  handler = nullptr;
  if (h) h(rate);
  Modules::Analytics::AnalyticsManager::Builder("Rate_Us").Add("feedback", feedback).Send();
}

bool RateUsDialog::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "Later") Later();
  else if (name == "RateNow") RateNow();
  else return false;
  return true;
}

}  // namespace QuilletPlugin::UI::RateUs

ENGINE_REGISTER_TYPE(QuilletPlugin::UI::RateUs::RateUsDialog, "RateUsDialog");
