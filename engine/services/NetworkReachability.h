#pragma once

#include <functional>
#include <string>

#include "engine/core/EngineSystem.h"

namespace engine {

// Stand-in for the device's network: whether the device reports a connection, and a probe (a web GET
// of a fixed address) that tells whether the internet answers. Outcomes, section "network":
//   "online"            bool, default true: the internet answers
//   "backAfterSeconds"  number, default -1 (never): off line until this much unscaled time has passed
//   "reportsNetwork"    bool, default: as online: what the device reports (a connection can be up
//                       while the internet does not answer)
//   "probeSeconds"      number, default 0.2: how long a probe takes to answer
class NetworkReachability : public EngineSystem {
 public:
  explicit NetworkReachability(World& world) : EngineSystem(world) {}

  bool Online() const;
  bool DeviceReportsNetwork() const;
  // Answers on the main thread, after the probe time, whether the internet answered then.
  void Probe(const std::string& url, std::function<void(bool reached)> done);
};

}  // namespace engine
