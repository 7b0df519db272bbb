#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/services/plugin/FeedbackPost.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace QuilletPlugin::UI::Feedback {

// The feedback form: the player's text and a device report go by form POST ("message", "mail") to the
// maker's feedback endpoint. The send button sends "Send", the close button "Close". A failed POST
// is told to the player and the text kept, so nothing typed is lost.
class Feedback : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::InputField> feedback;  // the player's message; default none
  engine::Ref<engine::Button> send;          // the send button; default none
  engine::Ref<engine::Text> status;          // tells the player a send failed; default none

  // Run-time state: whether a send is under way (Sending).

  void VisitFields(engine::FieldVisitor& v) override;

  void Send();
  void Close();
  bool Sending() const { return post_.Sending(); }
  // The "message" field: the player's text and the device report.
  static std::string Message(const std::string& text, engine::World& world);

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  void Sent(bool ok, const std::string& error);

  FeedbackPost post_;
};

}  // namespace QuilletPlugin::UI::Feedback
