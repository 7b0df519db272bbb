#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "engine/core/Object.h"

namespace engine {

// Converts a pointer to any object type (or interface implemented by one) to its Object base.
template <class T>
Object* AsObject(T* p) {
  if (!p) return nullptr;
  if constexpr (std::is_base_of_v<Object, T>) {
    return static_cast<Object*>(p);
  } else {
    return dynamic_cast<Object*>(p);
  }
}

// A weak handle to an object or component: reads as empty once the target is destroyed.
// T may be an interface, as long as the target is an Object.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) { Reset(p); }  // NOLINT: handles are made from plain pointers everywhere
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {  // NOLINT
    Reset(o.Get());
  }

  T* Get() const { return token_ && *token_ ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  operator T*() const { return Get(); }  // NOLINT

  void Reset(T* p = nullptr) {
    Object* o = AsObject(p);
    ptr_ = o ? p : nullptr;
    token_ = o ? o->LifeToken() : nullptr;
  }

  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }

 private:
  std::shared_ptr<Object*> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
