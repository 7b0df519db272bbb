#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
}

// The settings button that opens the consent service's privacy-options form. It is there only on
// devices where the consent service requires privacy options, and hides itself after the form once
// the requirement has gone.
class UmpPrivacyButton : public engine::Component {
 public:
  // Run-time state:
  engine::Ref<engine::Button> privacyButton;  // the UI button on the same object

  void OnCreate() override;
  void OnStart() override;

  void ShowPrivacyOptionsForm();

 private:
  void OnFormDismissed();
};
