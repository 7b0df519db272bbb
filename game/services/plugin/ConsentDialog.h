#pragma once

#include <functional>

#include "engine/core/Component.h"

namespace QuilletPlugin::UI::ConsentDemo {

// The first-run privacy-policy and terms dialog. Agreeing stores "CONSENT_AGREEMENT".
class ConsentDialog : public engine::Component {
 public:
  static constexpr const char* CONSENT_AGREEMENT = "CONSENT_AGREEMENT";

  // Runs once the user agrees, or none.
  std::function<void()> action;

  // True when the agreement is stored. The stand-in consent service reports "not required", so only
  // the stored agreement counts.
  static bool IsConsentAgreed();

  // The user agreed: the agreement is stored and saved, the action runs, the dialog goes away.
  void AcceptedTermsAndConditions();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
};

}  // namespace QuilletPlugin::UI::ConsentDemo
