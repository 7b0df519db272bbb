#pragma once

#include "engine/core/Component.h"

// Closes the coin-spend dialog it sits on: its close button sends "DisableOwnObject".
class BuyConfirmationDialog : public engine::Component {
 public:
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void DisableOwnObject();
};
