#pragma once

#include "engine/core/Component.h"

// A control hook: a content control bound to it opens the selection screen.
class GM_Delegate : public engine::Component {
 public:
  void Play();
  // A content button sends "Play".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
};
