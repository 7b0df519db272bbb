#pragma once

#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class SceneObject;
}

// Passes an animation's events on: placed on an animated object, its animations' events
// "SendEventUpwards" and "SendEvent" (with an event name as text) become the message "AE_" + name
// to the object and its ancestors, or to the object and its descendants. A screen learns so that
// an animation of one of its parts has ended ("AnimationEnd" reaches AE_AnimationEnd).
class AnimationEventsDelegate : public engine::Component {
 public:
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void SendEventUpwards(std::string_view eventName);
  void SendEvent(std::string_view eventName);

 private:
  static void SendDown(engine::SceneObject& object, std::string_view message);
};
