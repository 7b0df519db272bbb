#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/services/NativePlugin.h"

namespace QuilletPlugin::WebView {

// The browser's holder of the native plugin's handles.
struct NativePluginManager {
  static engine::NativePlugin* PluginClass();
  static engine::NativePlugin* PluginInstance();
};

// The proxy the native browser calls back: its close reaches the handler on the main thread; the
// address it is about to load goes through the caller's redirect, which runs only on the main thread
// (from any other the address stays as it is). An address off the maker's hosts is refused: the
// browser is answered "" and stays where it is.
class WebViewCallback : public engine::NativeCallback, public std::enable_shared_from_this<WebViewCallback> {
 public:
  // Run-time state:
  std::function<void(int)> closeBrowserHandler;
  std::function<void(const std::string&)> urlHandler;  // kept, never called
  std::function<std::string(const std::string&)> redirect;

  explicit WebViewCallback(std::function<void(int)> closeHandler);
  explicit WebViewCallback(std::function<void(const std::string&)> handler);

  void closeBrowserView(int result) override;
  std::string redirectURL(const std::string& url) override;

 private:
  engine::NativePlugin* native_;  // the native layer of the world that made the proxy
  std::vector<std::string> allowedHosts_;  // the maker's hosts when the proxy was made
};

// The bridge of the in-app browser to the native plugin.
class AndroidWV {
 public:
  using Redirect = std::function<std::string(const std::string&)>;
  void openWebView(const std::string& webURL, int pixelScale, Redirect redir, std::function<void(const std::string&)> handler);
  void loadWebView(const std::string& url, int pixelShift, Redirect redir, std::function<void(const std::string&)> handler);
  void closeWebView(std::function<void(int)> closeBrowserHandler);
  void closeWebView();
  void displayWebView();
};

// The facade of the native in-app browser. Only addresses the plugin's settings allow are loaded,
// and only once the parental gate is passed.
class WebViewManager {
 public:
  // Run-time state:
  AndroidWV webView;
  engine::Event<bool> webViewClosed;  // nothing raises it; the browser frame has its own

  void loadWebView(const std::string& webURL, AndroidWV::Redirect redir, std::function<void(const std::string&)> handler);
  void displayWebView() { webView.displayWebView(); }
  void closeWebView() { webView.closeWebView(); }
};

}  // namespace QuilletPlugin::WebView
