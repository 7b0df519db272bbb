/*
 * Sends the player's feedback together with a device report and closes the screen on success. Send
 * builds the text with Message and hands it to post_ along with the button and status text; the
 * answer arrives later in a callback, which logs it and passes the result to Sent.
 */
#include "game/progression/FeedbackForm.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/progression/ScreenManager.h"

void FeedbackForm::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, feedback);
  ENGINE_FIELD(v, send);
  ENGINE_FIELD(v, status);
}

bool FeedbackForm::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "Send") {
    Send();
  } else if (name == "OnBack") {
    OnBack();
  } else {
    return false;
  }
  return true;
}

// Joins the player's text and the report, set apart by two empty lines; an empty text still yields
// the report.
std::string FeedbackForm::Message(const std::string& text, const engine::World& world) {
  const engine::DeviceProfile& d = world.Device();
  return fmt::format(
      "{}\n\n\nApp Name - {}\nApp version - {}\nDevice Model - {}\nDevice Type - {}\nOperating System - {}"
      "\nSystem Memory Size - {} MB\nProcessor Type - {}\nGraphics Device Name - {}\nGraphics Memory Size - {} MB",
      text, d.productName, d.appVersion, d.model, d.deviceType, d.operatingSystem, d.systemMemoryMB, d.processorType,
      d.graphicsDevice, d.graphicsMemoryMB);
}

void FeedbackForm::Send() {
  engine::World& world = GetWorld();
  // The form may be closed before the answer comes, so the callback checks self before using it
  // and logs through the world instead.
  engine::Ref<FeedbackForm> self(this);
  engine::World* host = &world;  // the request belongs to the world, so the world outlives its answer
  post_.Send(world, {{"message", Message(feedback ? feedback->Value() : std::string(), world)}}, send.Get(),
             status.Get(), [self, host](bool ok, const std::string& error) {
               if (ok) host->GetLog().Info("Form upload complete!");
               else host->GetLog().Warning(error);
               if (self) self->Sent(ok);
             });
}

void FeedbackForm::Sent(bool ok) {
  if (!ok) return;
  // The current screen is closed through ScreenManager; a form shown some other way destroys its
  // own object.
  if (ScreenManager::CurrentScreen() == this) ScreenManager::SetScreen(nullptr);
  else GetWorld().Destroy(&Owner());
}

ENGINE_REGISTER_TYPE(FeedbackForm, "FeedbackForm");
