#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
}

// A store-link button to one of the maker's other apps: shows the store's icon and opens the app's
// store page with the cross-promotion referrer, behind the parental gate.
class IconLoader : public engine::Component {
 public:
  static constexpr const char* REFERRER_SOURCE = "tovikworld";
  static constexpr double PUNCH_SECONDS = 0.5;
  static constexpr int PUNCH_VIBRATO = 2;
  static constexpr float PUNCH_ELASTICITY = 1;

  // Content fields (keys as named):
  engine::Ref<engine::Sprite> icon_For_GP;  // the icon shown; default none
  std::string url_For_GP;  // the app's page on the Android store; default empty
  engine::Ref<engine::Sprite> icon_For_iOS;  // default none
  std::string url_For_iOS;  // the app's page on the iOS store; default empty
  engine::Ref<engine::Sprite> icon_For_Amazon;  // default none
  std::string url_For_Amazon;  // default empty

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  // Buttons send "OnButtonClick" and "TestOnButtonClick".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void OnButtonClick();
  // Holds the button off while its scale punches in and back (half a second), then opens the iOS page.
  void TestOnButtonClick();
  // The digits of the text before its first "?".
  static std::string Convert_Url_to_ID(std::string_view url);

 private:
  engine::Routine PressThenOpen();
};
