#pragma once

#include "engine/core/Ref.h"
#include "game/palette/creators/InSceneCharacterCreator.h"

namespace engine {
class Animator;
}

namespace Character::Creator {

// The fairy creator of a play scene: the in-scene creator with the fairy categories (shirts and trousers of both kinds, drapes, wings); its save
// button also plays the spawn machine's animation.
class FairyCharacterCreator : public InSceneCharacterCreator {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Animator> spawnanimation;  // the spawn machine, plays "anim1" on save; none

  void VisitFields(engine::FieldVisitor& v) override;
  // "anim1" from its start, also when the save is refused; then the in-scene save.
  void GreenButtonClicked() override;

 protected:
  Table BuildTable() override;
};

}  // namespace Character::Creator
