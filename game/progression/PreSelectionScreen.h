#pragma once

#include <string>

#include "game/core/scenes/IOTapOnlyTile.h"
#include "game/core/scenes/SceneConfig.h"

namespace Common::Scripts::Base::Core::Other {

// A tile of the pre-selection menu: the mini-games, the character creator or the worlds' scene
// selection. It never takes a pointer, so it reacts to taps only.
class PreSelectionScreen : public ::Core::Enitites::IOTapOnlyTile {
 public:
  // Content fields (keys as named):
  std::string sceneName;  // the scene a tap opens; its name also picks the configuration; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  // Refuses a second finger; otherwise sends "Scene_Opened" and opens sceneName.
  bool OnTap(engine::Vec2 point, int pointerId) override;

  // "MiniGameSelectionScreen", "TwoLeggedCC" and "Level Selection Scene" each have their own
  // configuration; any other scene opens with an empty one.
  SceneConfig BuildConfiguration() const;
};

}  // namespace Common::Scripts::Base::Core::Other
