/*
 * Runs a star-rating screen that stays hidden until it is entered, takes one rating and then
 * removes itself. SetButtonText supplies the captions and the caller's handler, Star records the
 * rating and enables the buttons, and Submit picks the follow-up from that rating. Submit, NotNow
 * and Background all end in Close, which gives up the handler before destroying the screen.
 * SetButtonText has to run before the first tap, because it also finds the labels that Star
 * recolours.
 */
#include "game/services/plugin/RateUs.h"

#include <optional>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"

namespace QuilletPlugin::UI::Feedback {

void RateUs::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, stars);
  ENGINE_FIELD(v, hollowStar);
  ENGINE_FIELD(v, ratedStar);
  ENGINE_FIELD(v, submit);
  ENGINE_FIELD(v, later);
  ENGINE_FIELD(v, title);
  ENGINE_FIELD(v, enabledColor);
}

void RateUs::Init() { Owner().SetActive(false); }

void RateUs::OnEnter(UIScreen*) { Owner().SetActive(true); }

void RateUs::SetButtonText(const std::string& titleText, const std::string& submitCaption,
                           const std::string& notNowCaption, std::function<void(bool)> h) {
  handler = std::move(h);
  submitText = submit ? submit->Owner().GetComponentInChildren<engine::Text>(true) : nullptr;
  laterText = later ? later->Owner().GetComponentInChildren<engine::Text>(true) : nullptr;
  if (submitText) submitText->text = submitCaption;
  if (laterText) laterText->text = notNowCaption;
  if (title) title->text = titleText;
}

void RateUs::Star(int index) {
  if (stars.empty() || index < 0 || static_cast<size_t>(index) >= stars.size()) return;
  // Only the first tap enables the buttons and recolours their captions; later taps just change
  // the rating.
  if (!alreadyEnabled) {
    if (submit) submit->interactable = true;
    if (submitText) submitText->color = enabledColor;
    if (later) later->interactable = true;
    if (laterText) laterText->color = enabledColor;
    alreadyEnabled = true;
  }
  starsGiven = index + 1;
  // Index 2 gives starsGiven 3 and fills stars 0, 1 and 2, while the rest turn hollow, so tapping
  // a lower star reduces the rating.
  for (size_t i = 0; i < stars.size(); ++i)
    if (stars[i]) stars[i]->sprite = static_cast<int>(i) <= index ? ratedStar.Get() : hollowStar.Get();
}

void RateUs::Submit() {
  GetWorld().GetLog().Infof("submit called starsGiven = {}", starsGiven);
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  UIManager* ui = plugin ? plugin->UI() : nullptr;
  switch (starsGiven) {
    case 4:
    case 5:
      // The store page is an outbound link like any other: the parental gate comes first.
      if (ui) ui->OpenLinkAfterGate(plugin->Config().APP_STORE_URL);
      Close(true);
      return;
    case 1:
    case 2:
      GetWorld().GetLog().Info("feedback called");
      if (ui) ui->ShowFeedbackDialog();
      Close(false);
      return;
    case 3:
      Close(false);
      return;
    // Reached with 0, when no star was tapped: the empty answer closes the screen without calling
    // the handler, which is different from answering false.
    default:
      Close(std::nullopt);
  }
}

void RateUs::NotNow() { Close(std::nullopt); }

void RateUs::Background() {
  GetWorld().GetLog().Info("background called");
  Close(std::nullopt);
}

void RateUs::Close(std::optional<bool> answer) {
  // Moving the handler out first means that a Close made from inside it finds nothing left to
  // call.
  std::function<void(bool)> h = std::move(handler);
  handler = nullptr;
  if (answer && h) h(*answer);
  GetWorld().Destroy(&Owner());
}

bool RateUs::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "Star") Star(arg.integer);
  else if (name == "Submit") Submit();
  else if (name == "NotNow") NotNow();
  else if (name == "Background") Background();
  else return false;
  return true;
}

}  // namespace QuilletPlugin::UI::Feedback

ENGINE_REGISTER_TYPE(QuilletPlugin::UI::Feedback::RateUs, "RateUs");
