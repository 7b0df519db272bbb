#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/Transform.h"
#include "game/core/util/RoutineExtensions.h"

namespace Orvel::GameUtils {

// A component reachable through a static Instance. A later instance replaces the earlier one as
// Instance (neither is destroyed), and destroying any instance clears it. Each T has its own slot.
template <class T>
class SingletonComponent : public engine::Component {
 public:
  static T* Instance() { return engine::ServiceSlot<T>::Get(); }
  engine::Transform* Transform() const { return transform_; }

  void OnCreate() override {
    engine::ServiceSlot<T>::Set(static_cast<T*>(this));
    transform_ = &transform();
  }
  void OnDestroy() override { engine::ServiceSlot<T>::Clear(); }

  // Waits delay seconds on this component, then runs the action.
  engine::RoutineHandle Invoke(std::function<void()> action, float delay) {
    return Library::Extensions::RoutineExtensions::Invoke(*this, std::move(action), delay);
  }

 private:
  engine::Transform* transform_ = nullptr;
};

}  // namespace Orvel::GameUtils
