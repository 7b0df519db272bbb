/*
 * Opens the plugin's dialogs and passes their answers back to the callers. The in-app dialogs
 * share one path: a template is copied or a bare object created, its component is found or added,
 * and the handler is attached; the star screen comes from ScreenManager instead. Native alerts go
 * to the native plugin and are also kept in a list, from which AnswerDialog can answer them. Links
 * and e-mails wait for the age gate, and their action runs in its callback.
 */
#include "game/services/plugin/UIManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/services/NativePlugin.h"
#include "engine/services/NetworkReachability.h"
#include "game/progression/ScreenManager.h"
#include "game/services/plugin/ConsentDialog.h"
#include "game/services/plugin/Feedback.h"
#include "game/services/plugin/ParentalGateAge.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/RateUs.h"
#include "game/services/plugin/RateUsDialog.h"
#include "game/services/plugin/LocalizationManager.h"
#include "engine/platform/DeviceProfile.h"

namespace QuilletPlugin::UI {

namespace {

// Falls back to def while there is no plugin manager or no localization, so a dialog still gets
// readable captions.
std::string Localized(const std::string& key, const std::string& def) {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  return plugin && plugin->Localization() ? plugin->Localization()->GetText(key, def) : def;
}

PluginResources* Resources() {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  return plugin ? plugin->Resources() : nullptr;
}

// A copy of the template, made active, or a new object of that name when the content has none. A
// dialog outlives scene changes: the player may be answering it while the next scene loads.
engine::SceneObject* Open(engine::World& world, engine::SceneObject* templ, const char* name) {
  engine::SceneObject* object = templ ? world.Instantiate(*templ) : world.CreateObject(name);
  if (!object) return nullptr;
  object->SetActive(true);
  world.DontDestroyOnLoad(object);
  return object;
}

// Searches the object's hierarchy first, so a template that already carries the component keeps
// its content fields; otherwise a new one is added. Null in gives null out, which lets the result
// of Open be passed straight in.
template <class T>
T* ComponentOf(engine::SceneObject* object) {
  if (!object) return nullptr;
  if (T* found = object->GetComponentInChildren<T>(true)) return found;
  return object->AddComponent<T>();
}

}  // namespace

bool OpenAllowedLink(const std::string& url) {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  // Having no plugin manager counts as a refusal, since there are then no settings to allow the
  // address.
  if (!plugin || !plugin->Config().IsAllowedLink(url)) {
    world->GetLog().Warningf("Link refused, not an address of the maker: {}", url);
    return false;
  }
  return world->System<engine::NativePlugin>().OpenURL(url);
}

void UIManager::showDialog(const std::string& title, const std::string& message,
                           const std::vector<std::string>& buttons, std::function<void(int)> handler) {
  engine::World* world = engine::World::Current();
  if (buttons.empty()) {
    if (world) world->GetLog().Error("Alert requires at least 1 button");
    return;
  }
  if (world) world->GetLog().Info("Native alert: " + title + " - " + message);
  // The list is flat: title, message, then the labels. An alert with two buttons passes four
  // strings, with the buttons at positions 2 and 3.
  std::vector<std::string> strings{title, message};
  strings.insert(strings.end(), buttons.begin(), buttons.end());
  auto callback = std::make_shared<DialogCallback>(strings, std::move(handler));
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance()) native->Invoke("showDialog", strings, callback);
  // The alert is recorded even when there is no native plugin to show it, so AnswerDialog can
  // still answer it.
  dialogs_.push_back(Dialog{title, message, buttons, std::move(callback)});
  // This answers the oldest open alert, which is the new one unless an earlier alert is still
  // waiting.
  if (autoAnswer_ >= 0) AnswerDialog(autoAnswer_);
}

bool UIManager::AnswerDialog(int index) {
  for (size_t i = 0; i < dialogs_.size(); ++i) {
    if (dialogs_[i].answered) continue;
    if (index < 0 || static_cast<size_t>(index) >= dialogs_[i].buttons.size()) {
      if (engine::World* world = engine::World::Current())
        world->GetLog().Warningf("Native alert answered with button {}, which it does not have; ignored", index);
      return false;
    }
    // Marked before the tap, because a handler that opens another alert under automatic answering
    // re-enters this method and must not find this entry still open.
    dialogs_[i].answered = true;
    // The handler may open another alert, which may grow the list: tap through copies.
    std::shared_ptr<DialogCallback> callback = dialogs_[i].callback;
    const std::string label = dialogs_[i].buttons[static_cast<size_t>(index)];
    callback->onButtonTapped(label);
    return true;
  }
  return false;
}

void UIManager::ShowRateUsDialog(std::function<void(bool)> handler, bool) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  PluginResources* resources = Resources();
  engine::SceneObject* object = Open(*world, resources ? resources->RateUsDialog.Get() : nullptr, "RateUsDialog");
  if (auto* dialog = ComponentOf<RateUs::RateUsDialog>(object)) {
    dialog->SetButtonText(Localized("ok", "Ok"), Localized("later", "Later"));
    dialog->handler = std::move(handler);
  }
}

void UIManager::SendEmail(const std::string& body, const std::string& subject, const std::string& sendTo) {
  // A mail leaves the app like a link does: behind the parental gate.
  ShowParentalDialog([body, subject, sendTo](bool passed) {
    // The gate is answered after this call has returned, so the manager is looked up again instead
    // of capturing this, and the strings are captured by value.
    Core::PluginManager* plugin = Core::PluginManager::Instance();
    if (passed && plugin && plugin->UI()) plugin->UI()->ui.sendEmail(body, subject, sendTo);
  });
}

void UIManager::showConsentDialog(std::function<void()> action) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  ++consentDialogs_;
  PluginResources* resources = Resources();
  engine::SceneObject* object =
      Open(*world, resources ? resources->ConsentPrivacyPolicy.Get() : nullptr, "Consent PrivacyPolicy");
  if (auto* dialog = ComponentOf<ConsentDemo::ConsentDialog>(object)) dialog->action = std::move(action);
}

void UIManager::ShowRateUsWithFeedback(std::function<void(bool)> handler) {
  ++rateUsShown_;
  // Copied, not moved, because the screen needs the same handler below. The copy and the count are
  // updated even when the screen fails to load, and the copy stays until the next call.
  rateUsHandler_ = handler;
  auto* screen = dynamic_cast<Feedback::RateUs*>(ScreenManager::LoadScreen("RateUS"));
  if (!screen) return;
  engine::World* world = engine::World::Current();
  const std::string product = world ? world->Device().productName : std::string();
  // With the default text and a product named Demo, the title reads "Enjoying Demo?".
  screen->SetButtonText(Localized("enjoy", "Enjoying") + " " + product + "?", Localized("ok", "OK"),
                        Localized("later", "Later"), std::move(handler));
  // The captions and the handler are in place before the screen is handed over.
  ScreenManager::SetScreen(screen);
}

void UIManager::ShowParentalDialog(std::function<void(bool)> handler) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  PluginResources* resources = Resources();
  engine::SceneObject* object =
      Open(*world, resources ? resources->parentalGateAge.Get() : nullptr, "ParentalGateAge");
  if (auto* gate = ComponentOf<Parentalgate::ParentalGateAge>(object)) gate->Init(std::move(handler));
}

// Both numbers are ignored, and the same age gate opens.
void UIManager::ShowParentalDialog(int, int, std::function<void(bool)> handler) {
  ShowParentalDialog(std::move(handler));
}

void UIManager::OpenLinkAfterGate(const std::string& url) {
  // The url is captured by value because the answer arrives later; a gate that is not passed
  // simply drops it.
  ShowParentalDialog([url](bool passed) {
    if (passed) OpenAllowedLink(url);
  });
}

void UIManager::ShowFeedbackDialog() {
  engine::World* world = engine::World::Current();
  // The caller is not told when nothing opens, so a low rating in RateUs closes its screen with or
  // without the form.
  if (!world || !world->System<engine::NetworkReachability>().DeviceReportsNetwork()) return;
  PluginResources* resources = Resources();
  ComponentOf<Feedback::Feedback>(Open(*world, resources ? resources->Feedback.Get() : nullptr, "Feedback"));
}

}  // namespace QuilletPlugin::UI
