#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine

namespace Core::Entities {

// A stand (entity id 5043) that makes a character placed on it play an animation: the character
// stands at the stand's carrying point, lets go of what its hands hold and plays its state while
// the stand plays its own; leaving puts both back to idle. Only characters are taken.
class OnHandlePlayAnimation : public IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> objAnimator;  // the stand's animator; may be absent
  engine::Ref<engine::SceneObject> parent;    // where the character is carried; none: the stand itself
  std::string objAnimationString;             // state the stand plays when a character arrives; ""
  std::string twoLeggedAnimString;            // state a two-legged character plays; ""
  std::string fourLeggedAnimString;           // state a four-legged animal plays; ""
  bool onlytwoLegged = false;                 // takes only two-legged characters (100); false
  bool onlyFourLegged = false;                // takes only four-legged animals (107); false
  std::string soundString;                    // sound key played once on arrival; ""
  engine::Vec3 restPoint;                     // kept for old templates, not read; (0, 0, 0)

  // Run-time state:
  engine::Ref<IObject> child;                 // the character on the stand, or none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(IObject* interactee) override;
  // The character leaving goes back to idle, upright at scale 1; the stand plays "anim0".
  void OnChildRemoved(IEntity* removed) override;
  // Puts the character back under the scene, idle at scale 1; the stand plays "anim0".
  void ResetState();

 private:
  static engine::Animator* AnimatorOf(IObject& character);
};

}  // namespace Core::Entities
