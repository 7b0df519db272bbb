#pragma once

#include <functional>
#include <string>
#include <vector>

namespace QuilletPlugin::UI {

// The plugin's dialog facade. Native alerts go to the device's native layer; in this headless build
// the native side is a recorder: each alert is kept until it is answered through AnswerDialog (the
// tap of a button), or at once when an automatic answer is set.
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

  // The native side's answer: taps button `index` of the oldest unanswered alert; false when none.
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

}  // namespace QuilletPlugin::UI
