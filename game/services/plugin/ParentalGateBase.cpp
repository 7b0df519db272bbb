/*
 * Carries a gate from a complete answer to its outcome, and lets the player leave at any point
 * before that. A check runs as a routine whose handle doubles as the "busy" flag for the derived
 * gates, so it is reset only when the check is over. Passing and leaving both end in the same
 * finishing step, whereas a failed check leaves the gate open.
 */
#include "game/services/plugin/ParentalGateBase.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace QuilletPlugin::UI::Parentalgate {

void GateBase::Exit() {
  if (finished_) return;
  // The pass colour is shown for 0.5 s before the gate finishes, so leaving in that time still
  // stops the routine and answers false.
  if (checkRoutine_) StopRoutine(checkRoutine_);
  checkRoutine_ = {};
  Finish(false, "Canceled");
}

void GateBase::StartCheck(engine::Ref<engine::Text> label, std::function<bool()> right, CheckLook look,
                          std::function<void()> clear) {
  checkRoutine_ = StartRoutine(Check(std::move(label), std::move(right), look, std::move(clear)));
}

engine::Routine GateBase::Check(engine::Ref<engine::Text> label, std::function<bool()> right, CheckLook look,
                                std::function<void()> clear) {
  co_await engine::WaitSeconds(0.5);
  if (right()) {
    if (label) label->color = look.pass;
    co_await engine::WaitSeconds(0.5);
    checkRoutine_ = {};
    Finish(true, "Pass");
    co_return;
  }
  // Read before the fail colour is applied, as it is what the label returns to after the shake.
  const engine::Color resting = label ? label->color : engine::Color::White();
  if (label) label->color = look.fail;
  co_await ShakeLabel(label);
  if (label) label->color = resting;
  clear();
  SendParentalGateEvent("Fail");
  // Reset last, so keys stay ignored until the shake has ended and the old answer is cleared.
  checkRoutine_ = {};
}

void GateBase::Finish(bool passed, const char* feedback) {
  // Set before the handler runs, so an Exit called from inside the handler returns at once and
  // can't answer a second time.
  finished_ = true;
  std::function<void(bool)> h = std::move(handler);
  handler = nullptr;
  if (h) h(passed);
  GetWorld().Destroy(&Owner());
  SendParentalGateEvent(feedback);
}

void SendParentalGateEvent(const char* feedback) {
  Modules::Analytics::AnalyticsManager::Builder("Parental_Gate").Add("Feedback", feedback).Send();
}

engine::Routine ShakeLabel(engine::Ref<engine::Text> label) {
  engine::RectTransform* rect = label ? label->Owner().GetComponent<engine::RectTransform>() : nullptr;
  engine::Ref<engine::RectTransform> target(rect);
  const engine::Vec2 rest = rect ? rect->anchoredPosition : engine::Vec2{};
  // t runs from 0 to 12.5 in steps of 0.5, as 4 pi is about 12.57. That makes 26 frames, so the
  // length of the shake depends on the frame rate.
  for (float t = 0; t <= 4 * std::numbers::pi_v<float>; t += 0.5f) {
    // The reference is tested again on each frame, since the label may be destroyed while the
    // routine waits.
    if (target) target->anchoredPosition = {rest.x + std::sin(t) * 10, rest.y};
    co_await engine::WaitNextFrame();
  }
  if (target) target->anchoredPosition = rest;
  co_await engine::WaitSeconds(0.5);
}

}  // namespace QuilletPlugin::UI::Parentalgate
