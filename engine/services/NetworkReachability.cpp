/*
 * Answers connectivity questions from configured outcomes and world time, with Online giving both
 * the default device report and the result of a probe.
 */
#include "engine/services/NetworkReachability.h"

#include "engine/core/World.h"
#include "engine/services/OutsideServices.h"

namespace engine {

namespace {
constexpr const char* kSection = "network";
}

bool NetworkReachability::Online() const {
  const OutsideServices& services = world_.System<OutsideServices>();
  if (services.Flag(kSection, "online", true)) return true;
  // The time is measured on the world's clock: with 5, Online turns true once unscaled time
  // reaches 5.
  const double back = services.Number(kSection, "backAfterSeconds", -1);
  return back >= 0 && world_.UnscaledTime() >= back;
}

bool NetworkReachability::DeviceReportsNetwork() const {
  return world_.System<OutsideServices>().Flag(kSection, "reportsNetwork", Online());
}

void NetworkReachability::Probe(const std::string& url, std::function<void(bool)> done) {
  OutsideServices& services = world_.System<OutsideServices>();
  services.Record(kSection, "probe", {{"url", url}});
  services.Reply(services.Number(kSection, "probeSeconds", 0.2), [this, done = std::move(done)] {
    // Asked when the reply runs, so a connection that returns during the probe time counts.
    if (done) done(Online());
  });
}

}  // namespace engine
