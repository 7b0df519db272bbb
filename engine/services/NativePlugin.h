#pragma once

#include <map>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

// Stand-in for the device's native layer beside the game: the maker's native plugin (dialogs,
// e-mail, the in-app browser) and the device's browser or store app that opens an address. Every
// call is recorded under the service "native" with its arguments; nothing leaves the process.
// Outcomes, section "native":
//   "opensLinks"  bool, default true: the device has an app that opens addresses
class NativePlugin : public EngineSystem {
 public:
  explicit NativePlugin(World& world) : EngineSystem(world) {}

  // Opens an address in the device's browser or store app; false when the device has none.
  bool OpenURL(const std::string& url);
  // Any other call of the native plugin, by its method name.
  void Call(const std::string& method, std::map<std::string, std::string> args = {});

  // How many addresses were opened, and the last one.
  int OpenedCount() const { return opened_; }
  const std::string& LastOpened() const { return lastOpened_; }

 private:
  int opened_ = 0;
  std::string lastOpened_;
};

}  // namespace engine
