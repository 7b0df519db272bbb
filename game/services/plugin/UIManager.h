#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/services/plugin/NativeBridge.h"

namespace QuilletPlugin::UI {

// The plugin's dialog facade. Native alerts and the e-mail composer go to the maker's native plugin
// through its bridge (AndroidUI); the tapped button comes back through the alert's callback proxy, on
// the main thread. The plugin's own dialogs (the parental gates, the consent dialog, the rate-us
// dialog, the feedback form) are copies of the templates of PluginResources. Every outbound link goes
// through OpenLinkAfterGate.
class UIManager {
 public:
  // One alert sent to the native side, kept so the native side (or a test standing in for it) can
  // answer it.
  struct Dialog {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::shared_ptr<DialogCallback> callback;
    bool answered = false;
  };

  // Run-time state:
  AndroidUI ui;  // the bridge to the native plugin

  // The native alert; the handler gets the index of the tapped button (0 for the first).
  void showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  std::function<void(int)> handler);
  // The in-app consent and privacy-policy dialog; the action runs once the user agrees.
  void showConsentDialog(std::function<void()> action);
  // The simple rate-us dialog ("Later", "Rate Now"); the handler gets whether the player chose to rate.
  // requestNative is not used.
  void ShowRateUsDialog(std::function<void(bool)> handler, bool requestNative = false);
  // The device's e-mail composer, once the parental gate is passed.
  void SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);
  // The star rate-us screen ("RateUS"); the handler gets whether the player rated.
  void ShowRateUsWithFeedback(std::function<void(bool)> handler);
  // The year-of-birth gate; the handler gets true once it is passed, false when the player leaves it.
  void ShowParentalDialog(std::function<void(bool)> handler);
  void ShowParentalDialog(int num1, int num2, std::function<void(bool)> handler);
  // Shows the gate and, only when it is passed, opens url in the device's browser or store app; a
  // url that is no http(s) address of the maker's hosts is refused and logged.
  void OpenLinkAfterGate(const std::string& url);
  // The feedback form, when the device reports a network route.
  void ShowFeedbackDialog();

  // The native side's answer: taps button `index` of the oldest unanswered alert (its handler gets the
  // first button with that label); false when none, or when the index names no button (logged; the
  // alert stays open).
  bool AnswerDialog(int index);
  // Answers every later alert at once with this button index (negative: wait for AnswerDialog).
  void SetAutoAnswer(int index) { autoAnswer_ = index; }

  const std::vector<Dialog>& Dialogs() const { return dialogs_; }
  int ConsentDialogsShown() const { return consentDialogs_; }
  int RateUsShown() const { return rateUsShown_; }
  const std::function<void(bool)>& RateUsHandler() const { return rateUsHandler_; }

 private:
  std::vector<Dialog> dialogs_;
  int autoAnswer_ = -1;
  int consentDialogs_ = 0;
  int rateUsShown_ = 0;
  std::function<void(bool)> rateUsHandler_;  // answered by the rate-us screen
};

// Opens url in the device's browser or store app when the plugin's settings allow it; false when
// refused (logged). Callers put the parental gate first (UIManager::OpenLinkAfterGate).
bool OpenAllowedLink(const std::string& url);

}  // namespace QuilletPlugin::UI
