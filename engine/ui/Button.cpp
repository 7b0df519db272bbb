#include "engine/ui/Button.h"

#include <charconv>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_TYPE(Button, "Button");

void ClickMessage::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, target);
  ENGINE_FIELD(v, message);
  ENGINE_FIELD(v, argument);
}

void Button::VisitFields(FieldVisitor& v) {
  Selectable::VisitFields(v);
  ENGINE_FIELD(v, clickMessages);
}

bool Button::Click() {
  if (!IsInteractable()) return false;
  // The handlers may destroy this button; copy what the messages need first.
  const std::vector<ClickMessage> messages = clickMessages;
  World& world = GetWorld();
  const std::string name = Owner().Name();
  const Ref<SceneObject> self(&Owner());
  onClick.Invoke();
  for (const ClickMessage& m : messages) {
    SceneObject* target = m.target.Get();
    if (!target) {
      world.GetLog().Warningf("Button {}: click message \"{}\" has no target", name, m.message);
      continue;
    }
    MessageArg arg;
    arg.text = m.argument;
    arg.object = self.Get();  // the clicked button's object, so one handler can serve many buttons
    // An argument that reads as a number also arrives as one ("-1" for a handler taking a direction).
    std::from_chars(m.argument.data(), m.argument.data() + m.argument.size(), arg.number);
    std::from_chars(m.argument.data(), m.argument.data() + m.argument.size(), arg.integer);
    if (!target->SendMessage(m.message, arg))
      world.GetLog().Warningf("Button {}: nothing on {} handles click message \"{}\"", name, target->Name(), m.message);
  }
  return true;
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

}  // namespace engine
