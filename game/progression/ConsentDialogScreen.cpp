/*
 * Asks the player to agree to the privacy policy and terms, and remembers the agreement as a key
 * in the preferences. Init fills in the localized texts and wires the confirm button; agreeing
 * stores the key, runs action and closes the screen. Until that key exists, OnBack keeps the
 * screen open and starts ShowError, which shows a notice for a while. OpenLink passes the page
 * addresses to the plugin's UI manager rather than opening them itself.
 */
#include "game/progression/ConsentDialogScreen.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/progression/LocalizedText.h"
#include "game/progression/ScreenManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"

using Fablewick::UI::LocalizedText;

// Without a current world the preferences cannot be read, and consent counts as not given.
bool ConsentDialogScreen::IsConsentAgreed() {
  engine::World* world = engine::World::Current();
  return world && world->Prefs().HasKey(CONSENT_AGREEMENT);
}

void ConsentDialogScreen::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, confirmButton);
  ENGINE_FIELD(v, headerText);
  ENGINE_FIELD(v, privacyPolicyText);
  ENGINE_FIELD(v, termsOfServiceText);
  ENGINE_FIELD(v, termsConditions);
  ENGINE_FIELD(v, errorText);
}

bool ConsentDialogScreen::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "AcceptedTermsAndConditions") {
    AcceptedTermsAndConditions();
  } else if (name == "OpenLink") {
    OpenLink(arg.text);
  } else {
    return false;
  }
  return true;
}

void ConsentDialogScreen::Init() {
  const std::string policy = LocalizedText::Get("privacy_policy", "Privacy Policy");
  if (headerText) headerText->text = policy;
  if (privacyPolicyText) privacyPolicyText->text = policy;
  if (termsConditions)
    termsConditions->text = LocalizedText::Get("terms_of_service", "Please read our  Terms of Service and Privacy Policy.");
  if (termsOfServiceText) termsOfServiceText->text = LocalizedText::Get("terms_of_service_text", "Terms Of Service");
  if (errorText) {
    errorText->text = LocalizedText::Get("consent_dialog_error_text", "Please agree to proceed");
    errorText->Owner().SetActive(false);
  }
  if (confirmButton) {
    confirmButton->interactable = !IsConsentAgreed();
    // The handler added below replaces whatever the content put on the button. A click message
    // left in place could run AcceptedTermsAndConditions, and with it action, a second time for
    // one click.
    confirmButton->onClick.RemoveAll();
    confirmButton->clickMessages.clear();
    engine::Ref<ConsentDialogScreen> self(this);
    confirmButton->onClick.Add([self] {
      if (self) self->AcceptedTermsAndConditions();
    });
  }
}

bool ConsentDialogScreen::OnBack() {
  if (IsConsentAgreed()) {
    ScreenManager::SetScreen(nullptr);
  } else if (!errorShowing_) {
    StartRoutine(ShowError());
  }
  return true;
}

engine::Routine ConsentDialogScreen::ShowError() {
  // OnBack checks this flag so that routines never overlap. With presses at 0 s and 2 s, a first
  // routine ending at 3 s would hide the notice only one second after the second press.
  errorShowing_ = true;
  if (errorText) errorText->Owner().SetActive(true);
  co_await engine::WaitSeconds(ERROR_SECONDS);
  if (errorText) errorText->Owner().SetActive(false);
  errorShowing_ = false;
}

void ConsentDialogScreen::AcceptedTermsAndConditions() {
  // Only the key's presence is read; the value is the zero date as it was always written.
  GetWorld().Prefs().SetString(CONSENT_AGREEMENT, "01/01/0001 00:00:00");
  GetWorld().Prefs().Save();
  if (confirmButton) confirmButton->interactable = false;
  // The key is already stored here, so code run by action sees IsConsentAgreed answer true.
  if (action) action();
  // The registry's hold on the screen is weak, so it lets go once the object is gone.
  Owner().SetActive(false);
  // The screen is hidden at once but destroyed only after the delay, so this call and the button's
  // handler finish on a live object.
  GetWorld().Destroy(&Owner(), CLOSE_DELAY_SECONDS);
}

void ConsentDialogScreen::OpenLink(std::string_view linkName) {
  if (linkName != "PrivacyPolicy" && linkName != "TermsOfService") {
    GetWorld().GetLog().Error("Incorrect link name");
    return;
  }
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (!plugin || !plugin->UI()) {
    GetWorld().GetLog().Warningf("The {} page cannot open: the plugin is not started", linkName);
    return;
  }
  const QuilletPlugin::QuilletPluginConfig& config = plugin->Config();
  // The check at the top lets two names through, so anything other than PrivacyPolicy is the terms
  // page here.
  plugin->UI()->OpenLinkAfterGate(linkName == "PrivacyPolicy" ? config.PRIVACY_POLICY_URL : config.TERMS_OF_SERVICE_URL);
}

ENGINE_REGISTER_TYPE(ConsentDialogScreen, "ConsentDialogScreen");
