/*
 * Runs each completion callback once; done_ is set before they run, so one registered from inside
 * a callback is called immediately.
 */
#include "engine/core/AsyncOperation.h"

namespace engine {

void AsyncOperation::Complete() {
  if (done_) return;
  done_ = true;
  progress_ = 1;
  auto callbacks = std::move(completed_);
  completed_.clear();
  for (auto& cb : callbacks) cb(*this);
}

void AsyncOperation::OnCompleted(std::function<void(AsyncOperation&)> callback) {
  if (done_) {
    callback(*this);
    return;
  }
  completed_.push_back(std::move(callback));
}

}  // namespace engine
