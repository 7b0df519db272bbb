#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CatDataManager;

// A button back to the home screen from wherever the player is. The way out is the shell's own scene
// change, so the scene being left is saved as every change saves it, the history starts again at
// home, and the shell with its run-wide services stays as it is. The progress store is closed on the
// way, which puts everything earned into its file, and opens again at its next use.
class MainMenuButton : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<CatDataManager> dbManager;  // the progress store closed on the way out; none: the run's store

  void VisitFields(engine::FieldVisitor& v) override;
  // Content buttons send "MainMenu".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Does nothing while a scene loads. Without a shell (a scene started on its own) the first scene
  // of the build opens, which brings the shell up.
  void MainMenu();
};
