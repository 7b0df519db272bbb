/*
 * Plays the user-consent flow from OutsideServices outcomes. An update sets the status, the
 * privacy requirement and whether a form is available; LoadForm needs that availability, and
 * ShowForm needs a loaded form and then sets the status again. Each call is recorded first and
 * answered through Reply. Errors carry codes 1 to 5, one for each way a step can fail.
 */
#include "engine/services/ConsentService.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"

namespace engine {

namespace {

constexpr const char* kSection = "consent";

// Matches names exactly, including case; other text logs a warning and gives Unknown, under which
// CanRequestAds is false.
ConsentStatus StatusNamed(const std::string& name, Log& log) {
  if (name == "notRequired") return ConsentStatus::NotRequired;
  if (name == "required") return ConsentStatus::Required;
  if (name == "obtained") return ConsentStatus::Obtained;
  if (name == "unknown") return ConsentStatus::Unknown;
  log.Warningf("Consent outcome \"{}\" is not a consent status; \"unknown\" used", name);
  return ConsentStatus::Unknown;
}

// An empty message means no error, which is how an unset outcome becomes success.
std::optional<ConsentError> ErrorOf(const std::string& message, int code) {
  if (message.empty()) return std::nullopt;
  return ConsentError{code, message};
}

}  // namespace

void ConsentService::RequestConsentInfoUpdate(const ConsentRequest& request, Done done) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "requestConsentInfoUpdate",
                  {{"underAgeOfConsent", request.tagForUnderAgeOfConsent ? "true" : "false"},
                   {"debugGeography", request.debugGeographyEea ? "EEA" : "disabled"},
                   {"testDeviceHashedIds", fmt::format("{}", fmt::join(request.testDeviceHashedIds, ","))}});
  // The delay is read at the call, but the other outcomes are read when the reply runs, so a
  // change made in between takes effect.
  services.Reply(services.Number(kSection, "updateSeconds", 0.2), [this, done = std::move(done)] {
    OutsideServices& s = world_.System<OutsideServices>();
    std::optional<ConsentError> error = ErrorOf(s.Text(kSection, "updateError", ""), 1);
    // A failed update leaves status_, formAvailable_ and privacy_ as they were, so an earlier
    // consent still counts.
    if (!error) {
      status_ = StatusNamed(s.Text(kSection, "status", "notRequired"), world_.GetLog());
      // Must follow the line that sets status_, since the default depends on the new status:
      // "required" with no formAvailable outcome gives true.
      formAvailable_ = s.Flag(kSection, "formAvailable", status_ == ConsentStatus::Required);
      privacy_ = s.Text(kSection, "privacyOptions", "notRequired") == "required" ? PrivacyOptionsRequirement::Required
                                                                                 : PrivacyOptionsRequirement::NotRequired;
    }
    if (done) done(error);
  });
}

void ConsentService::LoadForm(std::function<void(bool, std::optional<ConsentError>)> done) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "loadForm");
  services.Reply(services.Number(kSection, "updateSeconds", 0.2), [this, done = std::move(done)] {
    std::optional<ConsentError> error =
        ErrorOf(world_.System<OutsideServices>().Text(kSection, "formLoadError", ""), 2);
    // A formLoadError outcome (code 2) wins over the missing form (code 3).
    if (!error && !formAvailable_) error = ConsentError{3, "no consent form is available"};
    // A failed load also drops a form loaded earlier, so ShowForm then answers with code 4.
    formLoaded_ = !error;
    if (done) done(formLoaded_, error);
  });
}

void ConsentService::ShowForm(Done done) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "showForm");
  if (!formLoaded_) {
    services.Reply(0, [done = std::move(done)] {
      if (done) done(ConsentError{4, "no consent form was loaded"});
    });
    return;
  }
  formShown_ = true;
  // Showing uses the form up, even if it ends in an error. A second ShowForm gets code 4 until
  // LoadForm has succeeded again.
  formLoaded_ = false;
  services.Reply(services.Number(kSection, "updateSeconds", 0.2), [this, done = std::move(done)] {
    OutsideServices& s = world_.System<OutsideServices>();
    // Cleared before done runs, so the callback already sees FormShown() as false.
    formShown_ = false;
    std::optional<ConsentError> error = ErrorOf(s.Text(kSection, "formShowError", ""), 5);
    // Only a dismissed form changes the status; with an error the old one stays.
    if (!error) status_ = StatusNamed(s.Text(kSection, "afterForm", "obtained"), world_.GetLog());
    if (done) done(error);
  });
}

// Reports success with no delay and changes no consent state; it does not look at privacy_ either.
void ConsentService::ShowPrivacyOptionsForm(Done done) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "showPrivacyOptionsForm");
  services.Reply(0, [done = std::move(done)] {
    if (done) done(std::nullopt);
  });
}

}  // namespace engine
