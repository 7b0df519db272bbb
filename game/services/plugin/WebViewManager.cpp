/*
 * Carries browser requests to the native plugin and the browser's answers back.
 * WebViewManager::loadWebView checks the address, waits for the parental dialog and hands over to
 * AndroidWV, which sends a named native call with text arguments. A WebViewCallback goes with it
 * and answers redirectURL and closeBrowserView, using the native layer and the host list it took
 * when it was made.
 */
#include "game/services/plugin/WebViewManager.h"

#include "engine/core/World.h"
#include "game/services/plugin/NativeBridge.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"

namespace QuilletPlugin::WebView {

namespace {

Native::PluginHandles handles("QuilletPlugin.WebView");

engine::NativePlugin* Native() {
  engine::World* world = engine::World::Current();
  return world ? &world->System<engine::NativePlugin>() : nullptr;
}

std::vector<std::string> MakerHosts() {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  return plugin ? plugin->Config().MAKER_HOSTS : std::vector<std::string>{};
}

}  // namespace

engine::NativePlugin* NativePluginManager::PluginClass() { return handles.PluginClass(); }
engine::NativePlugin* NativePluginManager::PluginInstance() { return handles.PluginInstance(); }

WebViewCallback::WebViewCallback(std::function<void(int)> closeHandler)
    : closeBrowserHandler(std::move(closeHandler)), native_(Native()), allowedHosts_(MakerHosts()) {}

WebViewCallback::WebViewCallback(std::function<void(const std::string&)> handler)
    : urlHandler(std::move(handler)), native_(Native()), allowedHosts_(MakerHosts()) {}

void WebViewCallback::closeBrowserView(int result) {
  if (!native_ || !closeBrowserHandler) return;
  // Capturing shared_from_this() keeps the proxy alive until the task has run. It throws unless a
  // shared_ptr owns the proxy, which is why proxies are made with make_shared.
  native_->ToMainThread([self = shared_from_this(), result] { self->closeBrowserHandler(result); });
}

std::string WebViewCallback::redirectURL(const std::string& url) {
  const bool onMain = native_ && native_->OnMainThread();
  if (onMain) native_->GetWorld().GetLog().Info("Redirecting to " + url);
  // The host check below sees the result of the redirect, not its input: if the redirect turns
  // address A into B, B is checked and returned.
  const std::string target = onMain && redirect ? redirect(url) : url;
  if (QuilletPluginConfig::IsLinkToHosts(target, allowedHosts_)) return target;
  if (onMain) native_->GetWorld().GetLog().Warningf("Redirect refused, not an address of the maker: {}", target);
  return {};
}

void AndroidWV::openWebView(const std::string& webURL, int pixelScale, Redirect redir,
                            std::function<void(const std::string&)> handler) {
  auto callback = std::make_shared<WebViewCallback>(std::move(handler));
  callback->redirect = std::move(redir);
  // The redirect is set before this call, as the browser may ask for it as soon as it has the
  // proxy. Without a plugin instance the request is dropped.
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance())
    native->Invoke("showBrowserView", {webURL, std::to_string(pixelScale)}, callback);
}

void AndroidWV::loadWebView(const std::string& url, int pixelShift, Redirect redir,
                            std::function<void(const std::string&)> handler) {
  auto callback = std::make_shared<WebViewCallback>(std::move(handler));
  callback->redirect = std::move(redir);
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance())
    native->Invoke("loadWebView", {url, std::to_string(pixelShift)}, callback);
}

// Calls another native method than the overload without arguments, with a proxy to bring the
// result back.
void AndroidWV::closeWebView(std::function<void(int)> closeBrowserHandler) {
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance())
    native->Invoke("closeBrowserView", {}, std::make_shared<WebViewCallback>(std::move(closeBrowserHandler)));
}

void AndroidWV::closeWebView() {
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance()) native->Invoke("closeWebView", {});
}

void AndroidWV::displayWebView() {
  if (engine::NativePlugin* native = NativePluginManager::PluginInstance()) native->Invoke("displayWebView", {});
}

void WebViewManager::loadWebView(const std::string& webURL, AndroidWV::Redirect redir,
                                 std::function<void(const std::string&)> handler) {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  if (!plugin || !plugin->Config().IsAllowedLink(webURL)) {
    if (engine::World* world = engine::World::Current())
      world->GetLog().Warningf("In-app browser refused, not an address of the maker: {}", webURL);
    return;
  }
  if (!plugin->UI()) return;
  // The lambda owns the address and both callbacks, since the dialog may be answered after this
  // method has returned. It is mutable because it moves the callbacks on, so it can pass them on
  // once.
  plugin->UI()->ShowParentalDialog(
      [webURL, redir = std::move(redir), handler = std::move(handler)](bool passed) mutable {
        // Looked up again, as the plugin manager may be gone when the answer comes.
        Core::PluginManager* owner = Core::PluginManager::Instance();
        if (passed && owner && owner->WebView())
          owner->WebView()->webView.loadWebView(webURL, 0, std::move(redir), std::move(handler));
      });
}

}  // namespace QuilletPlugin::WebView
