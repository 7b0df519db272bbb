#include "engine/services/NativePlugin.h"

#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"

namespace engine {

namespace {
constexpr const char* kSection = "native";
}

bool NativePlugin::OpenURL(const std::string& url) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "openURL", {{"url", url}});
  if (!services.Flag(kSection, "opensLinks", true)) {
    world_.GetLog().Warningf("No app opens {}", url);
    return false;
  }
  world_.GetLog().Infof("Opening {}", url);
  ++opened_;
  lastOpened_ = url;
  return true;
}

void NativePlugin::Call(const std::string& method, std::map<std::string, std::string> args) {
  world_.System<OutsideServices>().Record(kSection, method, std::move(args));
}

}  // namespace engine
