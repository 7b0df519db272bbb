#pragma once

#include <functional>
#include <memory>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Component;
struct PointerEvent;
}  // namespace engine

// Clicks on the 2D collider of one scene object, as world pointers make them: a press over the
// collider and the release of that pointer over it again. Presses a UI element takes never come
// here. The owner starts listening when enabled and stops when disabled.
class ColliderClick {
 public:
  using Handler = std::function<void()>;

  // Listens for clicks on `owner`'s object; points go through `camera`, or the main camera when it
  // is none.
  void Start(engine::Component& owner, engine::Camera* camera, Handler onClick);
  void Stop();
  // Whether the pointer is over the owner's collider.
  bool Under(const engine::PointerEvent& event) const;

 private:
  struct Listening {
    engine::Ref<engine::Component> owner;
    engine::Ref<engine::Camera> camera;
    Handler onClick;
    int pressed = -100;  // the pointer pressed on the collider; -100: none
    bool Under(const engine::PointerEvent& event) const;
  };
  std::shared_ptr<Listening> listening_;  // shared with the listeners, which may outlive the owner
  int downToken_ = 0, upToken_ = 0;
};
