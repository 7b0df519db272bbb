#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/scenes/IOTapOnlyTile.h"
#include "game/core/scenes/IslandNames.h"
#include "game/core/scenes/SceneConfig.h"

namespace engine {
class Animator;
}

// A door-like tile that opens a game scene: at once, or after its animation with one load pending
// at most. With isPreviousScene the history becomes home, pre-selection and levelSelectScene, so
// back from the scene walks that road.
class LoadSceneOnTap : public Core::Enitites::IOTapOnlyTile {
 public:
  static constexpr float ANIMATED_DELAY_SECONDS = 2;

  // Content fields (keys as named):
  std::string sceneId;  // "sceneId" of the animated road's configuration; default empty
  std::string sceneName;  // the scene a tap opens; default empty
  engine::Ref<engine::Animator> animator;  // plays "anim0" at Init and "anim1" on a tap; optional
  std::string levelSelectScene = "Level Selection Scene";  // the history's third entry with isPreviousScene
  IslandNames islandName = IslandNames::None;  // the world of the configuration; default None
  bool isPreviousScene = false;  // replace the history before the load; default false

  // Run-time state:
  bool loadPending = false;  // the animated road's load waits

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;

  // The configuration of a tap without an animator: "CharacterCreator" for the creator world.
  SceneConfig ImmediateConfiguration() const;
  // The animated road's configuration; it names sceneId and never the creator flag.
  SceneConfig AnimatedConfiguration() const;

 private:
  engine::Routine AnimatedLoad();
  void ReplaceHistory();
};
