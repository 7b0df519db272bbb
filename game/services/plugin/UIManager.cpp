#include "game/services/plugin/UIManager.h"

#include "engine/core/World.h"
#include "game/progression/ScreenManager.h"
#include "game/services/plugin/ConsentDialog.h"

namespace QuilletPlugin::UI {

void UIManager::showDialog(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> handler) {
  engine::World* world = engine::World::Current();
  if (buttons.empty()) {
    if (world) world->GetLog().Error("Alert requires at least 1 button");
    return;
  }
  if (world) world->GetLog().Info("Native alert: " + title + " - " + message);
  dialogs_.push_back(Dialog{title, message, buttons, std::move(handler)});
  if (autoAnswer_ >= 0) AnswerDialog(autoAnswer_);
}

bool UIManager::AnswerDialog(int index) {
  for (size_t i = 0; i < dialogs_.size(); ++i) {
    if (dialogs_[i].answered) continue;
    dialogs_[i].answered = true;
    // The handler may open another alert, which may grow the list: call a copy.
    std::function<void(int)> handler = dialogs_[i].handler;
    if (handler) handler(index);
    return true;
  }
  return false;
}

void UIManager::showConsentDialog(std::function<void()> action) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  ++consentDialogs_;
  engine::SceneObject* object = world->CreateObject("Consent PrivacyPolicy");
  auto* dialog = object->AddComponent<QuilletPlugin::UI::ConsentDemo::ConsentDialog>();
  dialog->action = std::move(action);
}

void UIManager::ShowRateUsWithFeedback(std::function<void(bool)> handler) {
  ++rateUsShown_;
  rateUsHandler_ = std::move(handler);
  if (UIScreen* screen = ScreenManager::LoadScreen("RateUS")) ScreenManager::SetScreen(screen);
}

}  // namespace QuilletPlugin::UI
