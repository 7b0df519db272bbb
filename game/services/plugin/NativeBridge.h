#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/NativePlugin.h"

namespace QuilletPlugin::Native {

// The lazy handles of the maker's native plugin: its class (whose static "mainActivity" is set to the
// app's activity before the first "getInstance") and its instance. Each holder keeps its own handles,
// made once per run.
class PluginHandles {
 public:
  static constexpr const char* packageName = "com.quillet.plugin";
  static constexpr const char* pluginName = "com.quillet.plugin.QuilletNativePlugin";

  explicit PluginHandles(const char* holder) : holder_(holder) {}
  engine::NativePlugin* PluginClass();
  engine::NativePlugin* PluginInstance();

 private:
  const char* holder_;
};

}  // namespace QuilletPlugin::Native

namespace QuilletPlugin::UI {

// The dialogs' holder of the native plugin's handles.
struct NativePluginManager {
  static engine::NativePlugin* PluginClass();
  static engine::NativePlugin* PluginInstance();
};

// The proxy the native plugin calls back when a dialog's button is tapped. The label is handed to the
// caller's handler on the main thread, as the tapped button's index among the sent labels (for an
// index handler) or as the text itself (for a text handler).
class DialogCallback : public engine::NativeCallback, public std::enable_shared_from_this<DialogCallback> {
 public:
  // Run-time state:
  std::function<void(int)> intHandler;
  std::function<void(const std::string&)> strHandler;
  std::vector<std::string> buttons;  // what was sent: title, message, then the button labels

  DialogCallback(std::vector<std::string> sent, std::function<void(int)> handler);
  explicit DialogCallback(std::function<void(const std::string&)> handler);

  void onButtonTapped(const std::string& btn) override;
  // The label's position among the button labels (from the third sent entry on), -1 when absent.
  int IndexOf(const std::string& label) const;

 private:
  engine::NativePlugin* native_;  // the native layer of the world that made the proxy
};

// The bridge of the dialogs to the native plugin.
class AndroidUI {
 public:
  void showDialog(const std::vector<std::string>& strings, std::function<void(int)> handler);
  void showParentalDialog(const std::vector<std::string>& strings, std::function<void(const std::string&)> handler);
  void showConsentDialog(const std::string& serviceUrl, const std::string& privacyUrl,
                         std::function<void(const std::string&)> handler);
  void showConsentUpdateDialog(const std::string& url, const std::string& status,
                               std::function<void(const std::string&)> handler);
  void sendEmail(const std::string& body, const std::string& subject, const std::string& sendTo);
};

}  // namespace QuilletPlugin::UI
