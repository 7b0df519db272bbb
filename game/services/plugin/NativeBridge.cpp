/*
 * Carries calls to the Android side and brings dialog answers back. Each AndroidUI method gets the
 * plugin through PluginInstance, which performs the one-time set-up on first use, then passes its
 * strings along with a DialogCallback where an answer is expected. The callback hops to the main
 * thread and hands the game either the tapped label or its position among the buttons. Without a
 * current world the methods do nothing, and their handlers are never run.
 */
#include "game/services/plugin/NativeBridge.h"

#include <algorithm>
#include <memory>
#include <set>

#include "engine/core/EngineSystem.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"

namespace QuilletPlugin::Native {

namespace {

// Which holders have made their handles in this run.
class HandleCache : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  // Keyed by holder name and kept in the world rather than in a static, so a new world does its
  // set-up again.
  std::set<std::string> classes, instances;
};

}  // namespace

engine::NativePlugin* PluginHandles::PluginClass() {
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  engine::NativePlugin& native = world->System<engine::NativePlugin>();
  // The insert reports true only the first time a holder's name is added, so the activity is set
  // once per holder and world.
  if (world->System<HandleCache>().classes.insert(holder_).second)
    native.SetStatic("mainActivity", world->Device().productName + " activity");
  return &native;
}

engine::NativePlugin* PluginHandles::PluginInstance() {
  // Going through PluginClass first makes sure mainActivity is set before getInstance is called.
  engine::NativePlugin* native = PluginClass();
  if (native && engine::World::Current()->System<HandleCache>().instances.insert(holder_).second)
    native->Call("getInstance", {{"class", pluginName}});
  return native;
}

}  // namespace QuilletPlugin::Native

namespace QuilletPlugin::UI {

namespace {
Native::PluginHandles handles("QuilletPlugin.UI");
}

engine::NativePlugin* NativePluginManager::PluginClass() { return handles.PluginClass(); }
engine::NativePlugin* NativePluginManager::PluginInstance() { return handles.PluginInstance(); }

namespace {
// Gives the plugin without the holder set-up, as the callbacks need it only to reach the main
// thread.
engine::NativePlugin* Native() {
  engine::World* world = engine::World::Current();
  return world ? &world->System<engine::NativePlugin>() : nullptr;
}
}  // namespace

DialogCallback::DialogCallback(std::vector<std::string> sent, std::function<void(int)> handler)
    : intHandler(std::move(handler)), buttons(std::move(sent)), native_(Native()) {}

DialogCallback::DialogCallback(std::function<void(const std::string&)> handler)
    : strHandler(std::move(handler)), native_(Native()) {}

// The first two strings sent are not buttons, so positions count from the third. With {"Title",
// "Message", "Yes", "No"}, "No" sits at 3 and gives 1, while "Title" gives -1. Of equal labels the
// first one wins.
int DialogCallback::IndexOf(const std::string& label) const {
  if (buttons.size() <= 2) return -1;
  auto it = std::find(buttons.begin() + 2, buttons.end(), label);
  return it == buttons.end() ? -1 : static_cast<int>(it - buttons.begin() - 2);
}

void DialogCallback::onButtonTapped(const std::string& btn) {
  if (!native_) return;
  // The native side may call from its own thread: everything below runs on the main thread.
  native_->ToMainThread([this, self = shared_from_this(), btn] {
    engine::World& world = native_->GetWorld();
    world.GetLog().Info("Button tapped: " + btn);
    // A text handler gets the label unchecked; only the index form compares it with the buttons
    // sent.
    if (strHandler) {
      strHandler(btn);
      return;
    }
    if (!intHandler || buttons.empty()) return;
    const int index = IndexOf(btn);
    if (index < 0) {
      world.GetLog().Warningf("Native dialog answered with \"{}\", which is none of its buttons; ignored", btn);
      return;
    }
    intHandler(index);
  });
}

void AndroidUI::showDialog(const std::vector<std::string>& strings, std::function<void(int)> handler) {
  // The strings go out twice: to the native dialog, and into the callback so that the label coming
  // back can be turned into an index.
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance())
    native->Invoke("showDialog", strings, std::make_shared<DialogCallback>(strings, std::move(handler)));
}

void AndroidUI::showParentalDialog(const std::vector<std::string>& strings,
                                   std::function<void(const std::string&)> handler) {
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance())
    native->Invoke("showParentalDialog", strings, std::make_shared<DialogCallback>(std::move(handler)));
}

void AndroidUI::showConsentDialog(const std::string& serviceUrl, const std::string& privacyUrl,
                                  std::function<void(const std::string&)> handler) {
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance())
    native->Invoke("showConsentDialog", {serviceUrl, privacyUrl}, std::make_shared<DialogCallback>(std::move(handler)));
}

void AndroidUI::showConsentUpdateDialog(const std::string& url, const std::string& status,
                                        std::function<void(const std::string&)> handler) {
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance())
    native->Invoke("showConsentUpdateDialog", {url, status}, std::make_shared<DialogCallback>(std::move(handler)));
}

void AndroidUI::sendEmail(const std::string& body, const std::string& subject, const std::string& sendTo) {
  engine::World* world = engine::World::Current();
  if (!world) return;
  world->GetLog().Info("sendEmail android ui");
  // Sent without a callback, so the caller gets no word of the outcome.
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance())
    native->Invoke("sendEmail", {body, subject, sendTo});
}

}  // namespace QuilletPlugin::UI
