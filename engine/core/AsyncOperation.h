#pragma once

#include <functional>
#include <vector>

namespace engine {

// Progress of work that finishes over several frames (scene loads, web requests, bundle loads).
class AsyncOperation {
 public:
  virtual ~AsyncOperation() = default;

  bool IsDone() const { return done_; }
  float Progress() const { return done_ ? 1.0f : progress_; }
  void SetProgress(float p) { progress_ = p; }
  // Marks the operation done and calls the completion callbacks once; later calls do nothing.
  void Complete();
  // Marks the operation done without its result (the callbacks still run).
  void Fail() {
    failed_ = true;
    Complete();
  }
  bool Failed() const { return failed_; }
  // Called at completion (at once when already done).
  void OnCompleted(std::function<void(AsyncOperation&)> callback);

 private:
  bool done_ = false;
  bool failed_ = false;
  float progress_ = 0;
  std::vector<std::function<void(AsyncOperation&)>> completed_;
};

}  // namespace engine
