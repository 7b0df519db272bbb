/*
 * Sends one form at a time and keeps the button and status line in step with it. A flag on the
 * heap marks a running post, and the answer reaches the flag, button and line through references
 * that may have expired, so the owner can go away before the answer comes.
 */
#include "game/services/plugin/FeedbackPost.h"

#include "engine/core/World.h"
#include "engine/services/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/LocalizationManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"

namespace QuilletPlugin::UI::Feedback {

namespace {

std::string FailureText() {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  const std::string def = "Your message could not be sent. Please try again.";
  return plugin && plugin->Localization() ? plugin->Localization()->GetText("feedback_failed", def) : def;
}

}  // namespace

FeedbackPost::FeedbackPost() : sending_(std::make_shared<bool>(false)) {}
FeedbackPost::~FeedbackPost() = default;

bool FeedbackPost::Send(engine::World& world, Fields fields, engine::Button* send, engine::Text* status, Done done) {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  // Both refusals come before anything is changed, so a refused call leaves the button, the status
  // line and the running flag alone and never calls done.
  if (*sending_) return false;
  if (!plugin) {
    world.GetLog().Warning("Feedback not sent: the plugin is not started");
    return false;
  }
  const QuilletPluginConfig& config = plugin->Config();
  *sending_ = true;
  if (send) send->interactable = false;
  if (status) status->text.clear();
  engine::Http& http = world.System<engine::Http>();
  // This is set on the HTTP service itself, not on the one request, so it stays in place after
  // this post.
  http.timeoutSeconds = config.HTTP_TIMEOUT_SECONDS;
  // A weak pointer lets the flag die with this object; the answer then just skips the reset.
  std::weak_ptr<bool> sending = sending_;
  engine::Ref<engine::Button> button(send);
  engine::Ref<engine::Text> line(status);
  http.PostForm(config.FEEDBACK_URL, std::move(fields),
                [sending, button, line, done = std::move(done)](engine::HttpResponse r) {
                  // Cleared before done runs, so done may start another post straight away.
                  if (std::shared_ptr<bool> running = sending.lock()) *running = false;
                  // After a success the button stays off; the caller closes the form or turns it
                  // on again.
                  if (!r.Ok()) {
                    if (button) button->interactable = true;
                    if (line) line->text = FailureText();
                  }
                  if (done) done(r.Ok(), r.error);
                });
  return true;
}

}  // namespace QuilletPlugin::UI::Feedback
