#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
enum class PrivacyOptionsRequirement { Unknown, NotRequired, Required };

struct ConsentError {
  int code = 0;
  std::string message;
};

// What a consent-information update sends.
struct ConsentRequest {
  bool tagForUnderAgeOfConsent = false;
  bool debugGeographyEea = false;              // the debug geography, for the test devices only
  std::vector<std::string> testDeviceHashedIds;
};

// Stand-in for the ad network's user-consent service. Outcomes, section "consent":
//   "status"         "notRequired" (default), "required", "obtained" or "unknown": the status the
//                    update reports
//   "updateError"    text, default empty: the update fails with this message
//   "formAvailable"  bool, default true when the status is "required"
//   "formLoadError"  text, default empty: loading the form fails with this message
//   "formShowError"  text, default empty: showing the form fails with this message
//   "afterForm"      "obtained" (default), "required", "notRequired" or "unknown": the status once
//                    the user has dismissed the form
//   "privacyOptions" "notRequired" (default) or "required"
//   "updateSeconds"  number, default 0.2: how long the update and the form loads take
// Every callback reaches the game on the main thread.
class ConsentService : public EngineSystem {
 public:
  using Done = std::function<void(std::optional<ConsentError>)>;

  explicit ConsentService(World& world) : EngineSystem(world) {}

  void RequestConsentInfoUpdate(const ConsentRequest& request, Done done);
  ConsentStatus Status() const { return status_; }
  bool IsConsentFormAvailable() const { return formAvailable_; }
  bool CanRequestAds() const { return status_ == ConsentStatus::Obtained || status_ == ConsentStatus::NotRequired; }
  PrivacyOptionsRequirement PrivacyOptionsRequirementStatus() const { return privacy_; }

  // Loads the consent form: done(true) with the form ready to show, or an error.
  void LoadForm(std::function<void(bool loaded, std::optional<ConsentError>)> done);
  // Shows the loaded form; done once the user has dismissed it.
  void ShowForm(Done done);
  void ShowPrivacyOptionsForm(Done done);
  bool FormShown() const { return formShown_; }

 private:
  ConsentStatus status_ = ConsentStatus::Unknown;
  PrivacyOptionsRequirement privacy_ = PrivacyOptionsRequirement::Unknown;
  bool formAvailable_ = false;
  bool formLoaded_ = false;
  bool formShown_ = false;
};

}  // namespace engine
