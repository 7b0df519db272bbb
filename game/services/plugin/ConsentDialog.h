#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Text;
}

namespace QuilletPlugin::UI::ConsentDemo {

// The first-run privacy-policy and terms dialog. Agreeing stores "CONSENT_AGREEMENT"; the two links
// open the maker's pages behind the parental gate. Its buttons send "AcceptedTermsAndConditions",
// "OpenPrivacyPolicyLink" and "OpenTermsOfServicesLink".
class ConsentDialog : public engine::Component {
 public:
  static constexpr const char* CONSENT_AGREEMENT = "CONSENT_AGREEMENT";

  // Content fields (keys as named):
  engine::Ref<engine::Text> headerText;          // the title; default none
  engine::Ref<engine::Text> privacyPolicyText;   // the privacy-policy link's caption; default none
  engine::Ref<engine::Text> termsOfServiceText;  // the terms link's caption; default none
  engine::Ref<engine::Text> confirm;             // the confirm button's caption; default none
  engine::Ref<engine::Text> termsConditions;     // the text asking to read both; default none

  // Run-time state:
  std::function<void()> action;  // runs once the user agrees, or none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;

  // True when the agreement is stored, or when the ad consent service reports that consent is
  // required or obtained (its own form asks then). An undetermined status, or a failed update, does
  // not count: nobody agreed to anything then.
  static bool IsConsentAgreed();

  // The user agreed: the agreement is stored and saved, the action runs, the dialog goes away.
  void AcceptedTermsAndConditions();
  void OpenPrivacyPolicyLink();
  void OpenTermsOfServicesLink();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
};

}  // namespace QuilletPlugin::UI::ConsentDemo
