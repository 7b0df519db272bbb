#pragma once

#include "engine/core/Component.h"

// A legacy template choice: opens template myIndex for the chosen slot.
// Buttons made together number themselves 0, 1, 2 ... in the order of their first frames: each
// resets its kind's counter when created and takes the next number on its first frame.
class TemplateButton : public engine::Component {
 public:
  // Run-time state:
  int myIndex = -1;  // the template this button stands for

  void OnCreate() override;
  void OnStart() override;
  // Sends "OnTemplateBtnClick".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void OnTemplateBtnClick();
};
