#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (HTTP replies), run when the frame loop drains it.
class MainThreadQueue {
 public:
  // Thread-safe.
  void Post(std::function<void()> f);
  // Runs everything posted before the call, in order; work posted while draining waits for the
  // next drain. Returns how many items ran.
  int Drain();

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
};

}  // namespace engine
