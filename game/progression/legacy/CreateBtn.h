#pragma once

#include "engine/core/Component.h"

// A legacy slot's create button: creates in slot myIndex: opens the template choice.
// Buttons made together number themselves 0, 1, 2 ... in the order of their first frames: each
// resets its kind's counter when created and takes the next number on its first frame.
class CreateBtn : public engine::Component {
 public:
  // Run-time state:
  int myIndex = -1;  // the slot this button stands for

  void OnCreate() override;
  void OnStart() override;
  // Sends "OnCreateBtnClick".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void OnCreateBtnClick();
};
