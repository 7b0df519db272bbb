#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QuilletPlugin::UI {

// The plugin's dialog facade. Native alerts go to the device's native layer (recorded by the engine's
// native-plugin stand-in); each alert is kept until the native side answers it through AnswerDialog
// (the tap of a button), or at once when an automatic answer is set. The plugin's own dialogs (the
// parental gate, the consent dialog, the feedback form) are copies of the templates of
// PluginResources. Every outbound link goes through OpenLinkAfterGate.
// Partial: no native bridge proxies (dialog and browser callbacks), in-app browser, e-mail or simple rate-us dialog yet.
class UIManager {
 public:
  struct Dialog {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    std::function<void(int)> handler;
    bool answered = false;
  };

  // The native alert; the handler gets the index of the tapped button (0 for the first).
  void showDialog(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
                  std::function<void(int)> handler);
  // The in-app consent and privacy-policy dialog; the action runs once the user agrees.
  void showConsentDialog(std::function<void()> action);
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

  // The native side's answer: taps button `index` of the oldest unanswered alert; false when none,
  // or when the index names no button (logged; the alert stays open).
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
