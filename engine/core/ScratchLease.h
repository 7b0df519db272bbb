#pragma once

#include <memory>
#include <vector>

namespace engine {

// Working buffers of a call, kept from call to call so that a warm call allocates none. A call made
// from inside another (a hook that copies, activates or destroys objects) leases a second set.
// Scratch must have Clear(), which empties it for the next lease and may keep its room.
template <class Scratch>
class ScratchLease {
 public:
  ScratchLease() {
    auto& pool = Pool();
    if (pool.empty()) {
      scratch_ = std::make_unique<Scratch>();
    } else {
      scratch_ = std::move(pool.back());
      pool.pop_back();
    }
  }
  ~ScratchLease() {
    scratch_->Clear();
    Pool().push_back(std::move(scratch_));
  }
  ScratchLease(const ScratchLease&) = delete;
  ScratchLease& operator=(const ScratchLease&) = delete;
  Scratch& operator*() const { return *scratch_; }
  Scratch* operator->() const { return scratch_.get(); }

 private:
  static std::vector<std::unique_ptr<Scratch>>& Pool() {
    static thread_local std::vector<std::unique_ptr<Scratch>> pool;
    return pool;
  }
  std::unique_ptr<Scratch> scratch_;
};

}  // namespace engine
