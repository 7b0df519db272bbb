#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// What the native plugin calls back: a dialog callback ("onButtonTapped") or a browser callback
// ("closeBrowserView", "redirectURL"). The native side may call it from any thread.
class NativeCallback {
 public:
  virtual ~NativeCallback() = default;
  virtual void onButtonTapped(const std::string& label) { (void)label; }
  virtual void closeBrowserView(int result) { (void)result; }
  virtual std::string redirectURL(const std::string& url) { return url; }
};

// One call made to the native plugin: its method, its text arguments in order, its callback.
struct NativeCall {
  std::string method;
  std::vector<std::string> args;
  std::shared_ptr<NativeCallback> callback;
};

// Stand-in for the device's native layer beside the game: the maker's native plugin (dialogs,
// e-mail, the in-app browser) and the device's browser or store app that opens an address. Every
// call is recorded under the service "native" with its arguments; nothing leaves the process.
// Outcomes, section "native":
//   "opensLinks"     bool, default true: the device has an app that opens addresses
//   "answers"        object, method name -> the answer the plugin gives a call with a callback:
//                    {"onButtonTapped": label}, {"redirectURL": address, "closeBrowserView": number}
//   "answerSeconds"  number, default 0.1: how long the plugin takes to answer
// A test answers by hand through Calls()' callbacks, as the native side would.
class NativePlugin : public EngineSystem {
 public:
  explicit NativePlugin(World& world) : EngineSystem(world), mainThread_(std::this_thread::get_id()) {}

  // Opens an address in the device's browser or store app; false when the device has none.
  bool OpenURL(const std::string& url);
  // A call of the plugin class or instance by method name, recorded with its arguments ("0", "1"...).
  void Call(const std::string& method, std::map<std::string, std::string> args = {});
  // A call with its text arguments in order and a callback the plugin answers on (see "answers").
  void Invoke(const std::string& method, std::vector<std::string> args, std::shared_ptr<NativeCallback> callback = {});
  // A static field of the plugin class.
  void SetStatic(const std::string& field, const std::string& value);
  const std::string& Static(const std::string& field) const;

  // Runs work on the main thread: at once when called there, else through the main-thread queue.
  void ToMainThread(std::function<void()> work);
  bool OnMainThread() const { return std::this_thread::get_id() == mainThread_; }

  const std::vector<NativeCall>& Calls() const { return calls_; }
  // The latest call of a method, or none.
  const NativeCall* LastCall(const std::string& method) const;
  // How many addresses were opened, and the last one.
  int OpenedCount() const { return opened_; }
  const std::string& LastOpened() const { return lastOpened_; }

 private:
  void Answer(const std::string& method, const std::shared_ptr<NativeCallback>& callback);

  std::thread::id mainThread_;
  std::vector<NativeCall> calls_;
  std::map<std::string, std::string> statics_;
  int opened_ = 0;
  std::string lastOpened_;
};

}  // namespace engine
