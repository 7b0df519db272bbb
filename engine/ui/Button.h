#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A message a button sends by name to the components of an object when clicked; lets content wire
// a button to behaviour (the receiving component handles it in OnMessage). The message's object is
// the clicked button's own object.
struct ClickMessage {
  // Content fields (keys as named):
  Ref<SceneObject> target;  // the object whose components get the message
  std::string message;  // the method name the receiving component answers in OnMessage
  std::string argument;  // handed over as the message's text, and as a number when it reads as one

  void VisitFields(FieldVisitor& v);
};

// A control that does something when clicked: onClick handlers in the order they were added, then
// the content's click messages.
class Button : public Selectable, public PointerClickHandler {
 public:
  // Content fields (keys as named):
  std::vector<ClickMessage> clickMessages;  // sent in order after the onClick handlers

  // Run-time state:
  Event<> onClick;

  void VisitFields(FieldVisitor& v) override;

  // Clicks the button as a pointer would: nothing when it is not interactable. Returns whether it clicked.
  bool Click();
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
