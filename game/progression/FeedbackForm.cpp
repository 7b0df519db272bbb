#include "game/progression/FeedbackForm.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/services/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/progression/LocalizedText.h"
#include "game/progression/ScreenManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"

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

std::string FeedbackForm::Message(const std::string& text, const engine::World& world) {
  const engine::DeviceProfile& d = world.Device();
  return fmt::format(
      "{}\n\n\nApp Name - {}\nApp version - {}\nDevice Model - {}\nDevice Type - {}\nOperating System - {}"
      "\nSystem Memory Size - {} MB\nProcessor Type - {}\nGraphics Device Name - {}\nGraphics Memory Size - {} MB",
      text, d.productName, d.appVersion, d.model, d.deviceType, d.operatingSystem, d.systemMemoryMB, d.processorType,
      d.graphicsDevice, d.graphicsMemoryMB);
}

void FeedbackForm::Send() {
  if (sending_) return;
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (!plugin) {
    GetWorld().GetLog().Warning("Feedback not sent: the plugin is not started");
    return;
  }
  const QuilletPlugin::QuilletPluginConfig& config = plugin->Config();
  sending_ = true;
  if (send) send->interactable = false;
  if (status) status->text.clear();
  engine::World& world = GetWorld();
  engine::Http& http = world.System<engine::Http>();
  http.timeoutSeconds = config.HTTP_TIMEOUT_SECONDS;
  engine::Ref<FeedbackForm> self(this);
  engine::World* host = &world;  // the request belongs to the world, so the world outlives its answer
  http.PostForm(config.FEEDBACK_URL, {{"message", Message(feedback ? feedback->Value() : std::string(), world)}},
                [self, host](engine::HttpResponse r) {
                  if (r.Ok()) host->GetLog().Info("Form upload complete!");
                  else host->GetLog().Warning(r.error);
                  if (self) self->Sent(r.Ok(), r.error);
                });
}

void FeedbackForm::Sent(bool ok, const std::string&) {
  sending_ = false;
  if (ok) {
    if (ScreenManager::CurrentScreen() == this) ScreenManager::SetScreen(nullptr);
    else GetWorld().Destroy(&Owner());
    return;
  }
  if (send) send->interactable = true;
  if (status)
    status->text = Fablewick::UI::LocalizedText::Get("feedback_failed", "Your message could not be sent. Please try again.");
}

ENGINE_REGISTER_TYPE(FeedbackForm, "FeedbackForm");
