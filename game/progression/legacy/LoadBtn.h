#pragma once

#include "engine/core/Component.h"

// A legacy slot's load button: loads slot myIndex into the template scene it was made from; an
// empty slot does nothing.
// Buttons made together number themselves 0, 1, 2 ... in the order of their first frames: each
// resets its kind's counter when created and takes the next number on its first frame.
class LoadBtn : public engine::Component {
 public:
  // Run-time state:
  int myIndex = -1;  // the slot this button stands for

  void OnCreate() override;
  void OnStart() override;
  // Sends "OnLoadBtnClick".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // True when the slot held a record and its template scene was asked for.
  bool OnLoadBtnClick();
};
