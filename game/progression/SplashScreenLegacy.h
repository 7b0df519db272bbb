#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

// The first scene's starter: on its first frame it waits loadingDelay seconds, then opens the
// second scene of the build list (the home screen) through the shell, so that the home screen's hub
// is loaded like every later scene.
class SplashScreenLegacy : public engine::Component {
 public:
  // Content fields (keys as named):
  float loadingDelay = 0.5f;  // seconds before the second scene opens; default 0.5

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;

 private:
  engine::Routine LoadHome();
};
