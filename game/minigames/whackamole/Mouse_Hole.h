#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/minigames/common/ColliderClick.h"

namespace engine {
class Animator;
class SceneObject;
class Sprite;
class SpriteRenderer;
}  // namespace engine
class WhackMoleMiniGame;

// One hole of whack-a-mole, on an object with a 2D collider that takes the taps: its child "Slot"
// is the mole, which rises, stays up a moment and falls again. A tap on a mole that is up scores
// once; the hit mole plays its hit state and goes 1.5 s later, unless a new mole has risen there.
class Mouse_Hole : public engine::Component {
 public:
  static constexpr const char* SlotName = "Slot";
  static constexpr float HitSeconds = 1.5f;     // the hit state before the mole goes
  static constexpr float DownY = -1, UpY = 0.3f;  // the mole's local heights down and up
  static constexpr float MinStay = 0.05f, MaxStay = 0.75f;  // seconds a mole stays up

  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> moleSR;  // shows the mole's picture; none: the Slot's renderer
  engine::Ref<engine::Animator> whackedanim;   // states "anim0" (rest) and "anim1" (hit); none: the Slot's

  // Run-time state:
  engine::Ref<WhackMoleMiniGame> gameController;
  engine::Ref<engine::SceneObject> moleTransform;  // the child "Slot"
  bool activated = false;  // a mole is up and may be hit
  bool whacked = false;    // the current mole has been hit

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Keeps the game, finds the mole and hides it.
  void Init(WhackMoleMiniGame* game);
  // Raises a mole with this picture, each way taking `updownTime` seconds; false (and nothing
  // done) while a mole is up.
  bool Activate(engine::Sprite* picture, float updownTime);
  // A tap on the hole: scores only a mole that is up and not yet hit.
  void OnClick();
  bool MoleShown() const;

 private:
  engine::Routine _Activate(float updownTime);
  engine::Routine Whacked();
  void ShowMole(bool shown);

  engine::RoutineHandle popUp_;
  engine::RoutineHandle hit_;
  ColliderClick click_;
};
