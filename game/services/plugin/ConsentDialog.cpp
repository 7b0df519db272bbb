/*
 * Fills the dialog's captions, records the user's agreement and opens the two legal pages. Button
 * messages arrive in OnMessage and go to the matching method; agreeing stores a time stamp, runs
 * the caller's action and removes the dialog. IsConsentAgreed is static and reads the same stored
 * key, so it can be asked without a dialog. Captions and links come through the plugin: without it
 * the captions use built-in English and the links do nothing.
 */
#include "game/services/plugin/ConsentDialog.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/services/ConsentService.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/LocalizationManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"

namespace QuilletPlugin::UI::ConsentDemo {

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& key, const std::string& def) {
  if (!label) return;
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  // The default serves both as the text when no localization exists and as GetText's own fallback,
  // so a caption is filled either way.
  label->text = plugin && plugin->Localization() ? plugin->Localization()->GetText(key, def) : def;
}

// Takes a pointer to the config member, so one function serves both links and the address is read
// when the button is pressed.
void OpenBehindGate(std::string QuilletPluginConfig::*page) {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  if (plugin && plugin->UI()) plugin->UI()->OpenLinkAfterGate(plugin->Config().*page);
}

}  // namespace

void ConsentDialog::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, headerText);
  ENGINE_FIELD(v, privacyPolicyText);
  ENGINE_FIELD(v, termsOfServiceText);
  ENGINE_FIELD(v, confirm);
  ENGINE_FIELD(v, termsConditions);
}

void ConsentDialog::OnStart() {
  Show(headerText, "privacy_policy", "Privacy Policy");
  Show(termsConditions, "terms_of_service", "Please read our  Terms of Service and Privacy Policy.");
  Show(confirm, "confirm", "Confirm");
  Show(privacyPolicyText, "privacy_policy", "Privacy Policy");
  Show(termsOfServiceText, "terms_of_service_text", "Terms Of Service");
}

bool ConsentDialog::IsConsentAgreed() {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  // Only the key's presence counts, not the time stamp in it; a stored agreement answers before
  // the consent service is asked.
  if (world->Prefs().HasKey(CONSENT_AGREEMENT)) return true;
  const engine::ConsentStatus status = world->System<engine::ConsentService>().Status();
  return status == engine::ConsentStatus::Required || status == engine::ConsentStatus::Obtained;
}

void ConsentDialog::AcceptedTermsAndConditions() {
  engine::World& world = GetWorld();
  world.Prefs().SetString(CONSENT_AGREEMENT, world.LocalClock().Format("%Y-%m-%d %H:%M:%S"));
  // Saved before the action runs, so the agreement is handed to storage whatever the action goes
  // on to do.
  world.Prefs().Save();
  // Taken out first: the action may open another dialog.
  std::function<void()> agreed = std::move(action);
  // A moved-from std::function has no specified content, so it is emptied explicitly; a second
  // press then finds no action to run twice.
  action = nullptr;
  if (agreed) agreed();
  Owner().SetActive(false);
  world.Destroy(&Owner(), 1);
}

void ConsentDialog::OpenPrivacyPolicyLink() { OpenBehindGate(&QuilletPluginConfig::PRIVACY_POLICY_URL); }
void ConsentDialog::OpenTermsOfServicesLink() { OpenBehindGate(&QuilletPluginConfig::TERMS_OF_SERVICE_URL); }

// Returns false for a name it doesn't handle, so the sender can tell that the message was not
// taken.
bool ConsentDialog::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "AcceptedTermsAndConditions") AcceptedTermsAndConditions();
  else if (name == "OpenPrivacyPolicyLink") OpenPrivacyPolicyLink();
  else if (name == "OpenTermsOfServicesLink") OpenTermsOfServicesLink();
  else return false;
  return true;
}

}  // namespace QuilletPlugin::UI::ConsentDemo

ENGINE_REGISTER_TYPE(QuilletPlugin::UI::ConsentDemo::ConsentDialog, "ConsentDialog");
