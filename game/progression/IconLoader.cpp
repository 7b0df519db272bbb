/*
 * Shows a promotion icon and opens its store link through the plugin's gate. OnButtonClick opens
 * the url_For_GP link at once, while TestOnButtonClick plays a press animation before it opens the
 * url_For_iOS link.
 */
#include "game/progression/IconLoader.h"

#include <cctype>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/tween/TweenWait.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

namespace {

void OpenBehindGate(const std::string& url) {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (plugin && plugin->UI()) plugin->UI()->OpenLinkAfterGate(url);
}

}  // namespace

void IconLoader::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, icon_For_GP);
  ENGINE_FIELD(v, url_For_GP);
  ENGINE_FIELD(v, icon_For_iOS);
  ENGINE_FIELD(v, url_For_iOS);
  ENGINE_FIELD(v, icon_For_Amazon);
  ENGINE_FIELD(v, url_For_Amazon);
}

void IconLoader::OnCreate() {
  if (auto* image = Owner().GetComponent<engine::Image>()) image->sprite = icon_For_GP;
}

bool IconLoader::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "OnButtonClick") {
    OnButtonClick();
  } else if (name == "TestOnButtonClick") {
    TestOnButtonClick();
  } else {
    return false;
  }
  return true;
}

void IconLoader::OnButtonClick() {
  // The added text starts with "&", so the stored link must already hold a query. The inner "="
  // and "&" are percent-encoded to keep the whole campaign text inside the single referrer value.
  OpenBehindGate(url_For_GP + "&referrer=utm_source%3D" + REFERRER_SOURCE + "%26utm_campaign%3Dmoreapps");
}

void IconLoader::TestOnButtonClick() { StartRoutine(PressThenOpen()); }

// The button is disabled during the animation to block a second press, and tested again afterwards
// because it may be gone by then.
engine::Routine IconLoader::PressThenOpen() {
  engine::Ref<engine::Button> button(Owner().GetComponent<engine::Button>());
  if (button) button->interactable = false;
  engine::TweenHandle punch = GetWorld().System<engine::Tweens>().PunchScale(
      Owner(), engine::Vec3{-0.1f, -0.1f, 1}, PUNCH_SECONDS, PUNCH_VIBRATO, PUNCH_ELASTICITY);
  co_await engine::WaitForTween(punch);
  if (button) button->interactable = true;
  OpenBehindGate(url_For_iOS);
}

// Joins every digit before the first "?", or in the whole text without one: "id123?x=8" gives
// "123", but "v2/id123" gives "2123".
std::string IconLoader::Convert_Url_to_ID(std::string_view url) {
  std::string id;
  for (char c : url.substr(0, url.find('?')))
    if (std::isdigit(static_cast<unsigned char>(c))) id += c;
  return id;
}

ENGINE_REGISTER_TYPE(IconLoader, "IconLoader");
