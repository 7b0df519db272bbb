/*
 * Turns an animation event into an "AE_" message and hands it to every object along one path of
 * the scene tree, upwards or downwards. OnMessage picks the direction from the message name and
 * takes the event name from the argument's text; other names are reported as unhandled.
 */
#include "game/progression/AnimationEventsDelegate.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace {

std::string MessageOf(std::string_view eventName) { return "AE_" + std::string(eventName); }

}  // namespace

bool AnimationEventsDelegate::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "SendEventUpwards") {
    SendEventUpwards(arg.text);
  } else if (name == "SendEvent") {
    SendEvent(arg.text);
  } else {
    return false;
  }
  return true;
}

void AnimationEventsDelegate::SendEventUpwards(std::string_view eventName) {
  const std::string message = MessageOf(eventName);
  engine::MessageArg none;
  // Starts at the owner and climbs past the root; an object's answer does not stop the walk.
  for (engine::SceneObject* object = &Owner(); object; object = object->Parent()) object->SendMessage(message, none);
}

void AnimationEventsDelegate::SendEvent(std::string_view eventName) { SendDown(Owner(), MessageOf(eventName)); }

// Depth first: an object hears the message before its children.
void AnimationEventsDelegate::SendDown(engine::SceneObject& object, std::string_view message) {
  engine::MessageArg none;
  object.SendMessage(message, none);
  for (const auto& child : object.Children()) SendDown(*child, message);
}

ENGINE_REGISTER_TYPE(AnimationEventsDelegate, "AnimationEventsDelegate");
