#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/progression/UIScreen.h"

namespace engine {
class Button;
class Image;
class Sprite;
class Text;
}  // namespace engine

namespace QuilletPlugin::UI::Feedback {

// The star rate-us screen ("RateUS"): four or five stars open the app's store page behind the
// parental gate, one or two the feedback form, three only close it. The stars send "Star" with their
// index (0 to 4), the buttons "Submit" and "NotNow", the background "Background".
class RateUs : public UIScreen {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::Image>> stars;  // the five stars in order; default none
  engine::Ref<engine::Sprite> hollowStar;         // an untapped star; default none
  engine::Ref<engine::Sprite> ratedStar;          // a tapped star; default none
  engine::Ref<engine::Button> submit;             // disabled until a star is tapped; default none
  engine::Ref<engine::Button> later;              // disabled until a star is tapped; default none
  engine::Ref<engine::Text> title;                // the question; default none
  engine::Color enabledColor{29 / 255.f, 132 / 255.f, 83 / 255.f, 1};  // captions once enabled; default #1D8453

  // Run-time state:
  bool alreadyEnabled = false;
  int starsGiven = 0;  // the tapped star's number, 1 to 5; 0 before a tap
  engine::Ref<engine::Text> submitText;
  engine::Ref<engine::Text> laterText;
  std::function<void(bool)> handler;  // the caller's: true once rated

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void UIUpdate() override {}
  void OnEnter(UIScreen* previous) override;

  void SetButtonText(const std::string& titleText, const std::string& submitCaption, const std::string& notNowCaption,
                     std::function<void(bool)> h);
  void Star(int index);
  void Submit();
  void NotNow();
  void Background();

  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 private:
  // Calls the handler (when there is one), then removes the screen.
  void Close(std::optional<bool> answer);
};

}  // namespace QuilletPlugin::UI::Feedback
