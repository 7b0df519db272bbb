#pragma once

#include <functional>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/progression/UIScreen.h"

namespace engine {
class Button;
class Text;
}

// The game's own consent screen: the privacy-policy and terms texts, a confirm button and the
// agreement kept under "CONSENT_AGREEMENT". Back is refused with a short notice until the player
// agrees. The policy and terms pages open only behind the parental gate.
class ConsentDialogScreen : public UIScreen {
 public:
  static constexpr const char* CONSENT_AGREEMENT = "CONSENT_AGREEMENT";
  static constexpr float ERROR_SECONDS = 3;
  static constexpr float CLOSE_DELAY_SECONDS = 1;

  // Content fields (keys as named):
  engine::Ref<engine::Button> confirmButton;  // agrees; usable only while consent is not given
  engine::Ref<engine::Text> headerText;  // the screen's title
  engine::Ref<engine::Text> privacyPolicyText;  // the privacy-policy link's label
  engine::Ref<engine::Text> termsOfServiceText;  // the terms link's label
  engine::Ref<engine::Text> termsConditions;  // the sentence asking to read both
  engine::Ref<engine::Text> errorText;  // "Please agree to proceed", shown for 3 s on a refused back

  // Run-time state:
  std::function<void()> action;  // runs once the player agrees

  static bool IsConsentAgreed();

  void VisitFields(engine::FieldVisitor& v) override;
  // Content buttons send "AcceptedTermsAndConditions" and "OpenLink" with the link name.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void Init() override;
  void UIUpdate() override {}
  void OnEnter(UIScreen*) override {}
  bool OnBack() override;

  void AcceptedTermsAndConditions();
  void OpenLink(std::string_view linkName);

 private:
  engine::Routine ShowError();

  bool errorShowing_ = false;
};
