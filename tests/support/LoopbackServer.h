#pragma once

#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

#include "engine/core/World.h"
#include "engine/services/Http.h"

namespace testing_support {

// A cpp-httplib server on 127.0.0.1 and a free port, running on its own thread for one test. Routes
// are added before Start.
class LoopbackServer {
 public:
  httplib::Server server;

  void Start() {
    port_ = server.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    server.stop();
    if (thread_.joinable()) thread_.join();
  }

  int Port() const { return port_; }
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

 private:
  int port_ = 0;
  std::thread thread_;
};

// Steps frames until no request of the world is in flight, a few seconds of wall time at most.
inline bool WaitForHttp(engine::World& world, double seconds = 10) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (world.System<engine::Http>().InFlight() > 0) {
    if (std::chrono::steady_clock::now() > until) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    world.Step();
  }
  return true;
}

}  // namespace testing_support
