/*
 * Passes callables from posting threads to the draining one through a mutex-guarded list.
 */
#include "engine/core/MainThreadQueue.h"

#include <utility>

namespace engine {

void MainThreadQueue::Post(std::function<void()> f) {
  if (!f) return;
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(f));
}

int MainThreadQueue::Drain() {
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Items run after the lock is released, so they may call Post.
    batch.swap(pending_);
  }
  for (auto& f : batch) f();
  return static_cast<int>(batch.size());
}

}  // namespace engine
