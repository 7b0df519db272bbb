#pragma once

namespace engine {

// Clears every ServiceSlot that has ever been set; the World calls it when it is torn down so that
// the next World (and the next test) starts without stale single instances.
void ResetAllServiceSlots();

namespace detail {
void RegisterServiceSlotReset(void (*reset)());
}

// The one current instance of a game service, reachable statically. Main thread only.
template <class T>
class ServiceSlot {
 public:
  static T* Get() { return instance_; }

  static void Set(T* instance) {
    if (!registered_) {
      registered_ = true;
      detail::RegisterServiceSlotReset(&Clear);
    }
    instance_ = instance;
  }

  static void Clear() { instance_ = nullptr; }

 private:
  inline static T* instance_ = nullptr;
  inline static bool registered_ = false;
};

}  // namespace engine
