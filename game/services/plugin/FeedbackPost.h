#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Button;
class Text;
class World;
}  // namespace engine

namespace QuilletPlugin::UI::Feedback {

// The sending of a feedback form: one form POST of its fields to the maker's feedback endpoint
// (FEEDBACK_URL) at a time. The form's send button is off while it runs; a failure turns it on
// again and says so in the form's status line, keeping the text for another try. The screen of
// the game and the plugin's dialog both send through it.
class FeedbackPost {
 public:
  using Fields = std::vector<std::pair<std::string, std::string>>;
  // ok: the endpoint answered 2xx; error: what went wrong otherwise. Runs also when the form has
  // gone meanwhile (the caller checks its own reference).
  using Done = std::function<void(bool ok, const std::string& error)>;

  FeedbackPost();
  ~FeedbackPost();

  // Starts the post; false (nothing sent) while one runs or before the plugin has started.
  bool Send(engine::World& world, Fields fields, engine::Button* send, engine::Text* status, Done done);
  bool Sending() const { return *sending_; }

 private:
  std::shared_ptr<bool> sending_;  // shared with the answer, which may find it gone with the form
};

}  // namespace QuilletPlugin::UI::Feedback
