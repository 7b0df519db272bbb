#pragma once

#include "engine/core/Component.h"

// Brings its own audio source up from a low volume to full over one second on its first frame.
class FadeOutSound : public engine::Component {
 public:
  static constexpr float DURATION_SECONDS = 1;

  void OnStart() override;
};
