/*
 * Turns the player's text and a device report into one message and posts it through FeedbackPost.
 * Send checks that there is something to send and somewhere to send it; the answer comes back to
 * Sent, which closes the form on success and leaves it open on failure.
 */
#include "game/services/plugin/Feedback.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"

namespace QuilletPlugin::UI::Feedback {

void Feedback::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, feedback);
  ENGINE_FIELD(v, send);
  ENGINE_FIELD(v, status);
}

std::string Feedback::Message(const std::string& text, engine::World& world) {
  const engine::DeviceProfile& d = world.Device();
  // The arguments must stay in the order of the labels. The player's text goes in as an argument,
  // not as part of the format, so braces typed by the player stay plain text.
  return fmt::format(
      "{}\n\n\nApp Name - {}\nDevice Model - {}\nDevice Type - {}\nOperating System - {}\nSystem Memory Size - {} MB"
      "\nProcessor Type - {}\nGraphics Device Name - {}\nGraphics Memory Size - {} MB",
      text, d.productName, d.model, d.deviceType, d.operatingSystem, d.systemMemoryMB, d.processorType,
      d.graphicsDevice, d.graphicsMemoryMB);
}

void Feedback::Send() {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  // Only an empty field stops the send; a single space counts as text and goes out.
  if (!plugin || !feedback || feedback->Value().empty()) return;
  const QuilletPluginConfig& config = plugin->Config();
  if (config.FEEDBACK_URL.empty() || config.FEEDBACK_MAIL.empty()) return;
  engine::World& world = GetWorld();
  // The player can close the form while the post runs, and the answer still comes, so it checks
  // this reference before calling Sent.
  engine::Ref<Feedback> self(this);
  post_.Send(world, {{"message", Message(feedback->Value(), world)}, {"mail", config.FEEDBACK_MAIL}}, send.Get(),
             status.Get(), [self](bool ok, const std::string& error) {
               if (self) self->Sent(ok, error);
             });
}

void Feedback::Sent(bool ok, const std::string& error) {
  if (ok) {
    GetWorld().GetLog().Info("Feedback sent");
    Close();
    return;
  }
  // The status line and the send button were already dealt with by FeedbackPost before this call,
  // so only the log is left to write.
  GetWorld().GetLog().Warningf("Feedback not sent: {}", error);
}

void Feedback::Close() { GetWorld().Destroy(&Owner()); }

bool Feedback::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "Send") Send();
  else if (name == "Close") Close();
  else return false;
  return true;
}

}  // namespace QuilletPlugin::UI::Feedback

ENGINE_REGISTER_TYPE(QuilletPlugin::UI::Feedback::Feedback, "Feedback");
