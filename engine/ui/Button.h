#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace engine {

// A message a button sends by name to the components of an object when clicked; lets content wire
// a button to behaviour (the receiving component handles it in OnMessage).
struct ClickMessage {
  Ref<SceneObject> target;
  std::string message;
  std::string argument;  // handed over as the message's text, and as a number when it reads as one

  void VisitFields(FieldVisitor& v);
};

// A control that does something when clicked: onClick handlers in the order they were added, then
// the content's click messages.
class Button : public Selectable, public PointerClickHandler {
 public:
  Event<> onClick;
  std::vector<ClickMessage> clickMessages;

  void VisitFields(FieldVisitor& v) override;

  // Clicks the button as a pointer would: nothing when it is not interactable. Returns whether it clicked.
  bool Click();
  void OnPointerClick(const PointerEvent& event) override;
};

}  // namespace engine
