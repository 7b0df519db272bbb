/*
 * Records calls to the native layer and, where an answer is configured, plays it back through the
 * call's callback after a delay. Invoke sends its arguments through Call for the shared record,
 * keeps the call with its callback in calls_, and leaves the reply to Answer. Call and SetStatic
 * do not add to calls_, so LastCall finds only invoked methods.
 */
#include "engine/services/NativePlugin.h"

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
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

void NativePlugin::Invoke(const std::string& method, std::vector<std::string> args,
                          std::shared_ptr<NativeCallback> callback) {
  std::map<std::string, std::string> recorded;
  // The positions become text keys, which the map sorts as text ("10" before "2"); calls_ keeps
  // the true order.
  for (size_t i = 0; i < args.size(); ++i) recorded.emplace(std::to_string(i), args[i]);
  Call(method, std::move(recorded));
  calls_.push_back({method, std::move(args), callback});
  if (callback) Answer(method, callback);
}

void NativePlugin::Answer(const std::string& method, const std::shared_ptr<NativeCallback>& callback) {
  OutsideServices& services = world_.System<OutsideServices>();
  const nlohmann::json& answers = services.Section(kSection);
  auto all = answers.find("answers");
  // With no answer configured the callback is simply left in calls_, where it can still be
  // answered by hand.
  if (all == answers.end() || !all->is_object()) return;
  auto it = all->find(method);
  if (it == all->end()) return;
  if (!it->is_object()) {
    world_.GetLog().Warningf("Native answer for {} should be an object; none given", method);
    return;
  }
  // Copied because the reply runs later, when the outcomes this iterator points into may have been
  // replaced.
  nlohmann::json answer = *it;
  // Each part is optional, and one of the wrong type is skipped without a log line. The browser is
  // closed last, after any redirect.
  services.Reply(services.Number(kSection, "answerSeconds", 0.1), [this, answer, callback] {
    if (auto tap = answer.find("onButtonTapped"); tap != answer.end() && tap->is_string())
      callback->onButtonTapped(tap->get<std::string>());
    if (auto url = answer.find("redirectURL"); url != answer.end() && url->is_string())
      world_.GetLog().Infof("Native browser loads {}", callback->redirectURL(url->get<std::string>()));
    if (auto close = answer.find("closeBrowserView"); close != answer.end() && close->is_number_integer())
      callback->closeBrowserView(close->get<int>());
  });
}

void NativePlugin::SetStatic(const std::string& field, const std::string& value) {
  Call("setStatic", {{"field", field}, {"value", value}});
  statics_[field] = value;
}

const std::string& NativePlugin::Static(const std::string& field) const {
  // Gives an unset field something lasting to refer to, since the result is a reference.
  static const std::string none;
  auto it = statics_.find(field);
  return it == statics_.end() ? none : it->second;
}

void NativePlugin::ToMainThread(std::function<void()> work) {
  if (!work) return;
  // The main thread is taken to be the one that constructed this object, so it must be built
  // there.
  if (OnMainThread()) {
    work();
    return;
  }
  world_.MainThread().Post(std::move(work));
}

// Searches from the newest call back. The pointer leads into calls_, so a later Invoke can
// invalidate it.
const NativeCall* NativePlugin::LastCall(const std::string& method) const {
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->method == method) return &*it;
  return nullptr;
}

}  // namespace engine
