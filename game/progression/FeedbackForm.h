#pragma once

#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "game/progression/UIScreen.h"
#include "game/services/plugin/FeedbackPost.h"

namespace engine {
class Button;
class InputField;
class Text;
class World;
}

// The "Feedback" screen: posts the player's message with a device report (the one form field
// "message") to the maker's feedback endpoint. It closes only once the endpoint answered 2xx; a
// failed send says so on the screen and keeps the text for another try.
class FeedbackForm : public UIScreen {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::InputField> feedback;  // the player's message; default none
  engine::Ref<engine::Button> send;  // the send button, not usable while a send runs; default none
  engine::Ref<engine::Text> status;  // tells the player a send failed; default none

  void VisitFields(engine::FieldVisitor& v) override;
  // The send button sends "Send", the close button "OnBack".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void Init() override {}
  void UIUpdate() override {}
  void OnEnter(UIScreen*) override {}

  void Send();
  bool Sending() const { return post_.Sending(); }
  // The "message" field: the text, then the app and device report.
  static std::string Message(const std::string& text, const engine::World& world);

 private:
  void Sent(bool ok);

  QuilletPlugin::UI::Feedback::FeedbackPost post_;
};
