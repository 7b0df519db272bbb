#pragma once

#include "engine/core/Component.h"

// A legacy scene loader: a button sends "LoadScene" with a build index, and that scene replaces the
// open ones.
class MainMenu : public engine::Component {
 public:
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // A build index without a scene is logged by the loader and changes nothing.
  void LoadScene(int buildIndex);
};
