#pragma once

#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class SpriteRenderer;
class SpriteSkin;
}

namespace Core::Entities::Character_2::Wearable {

class BodyWear;

// The renderers a figure shows an outfit's parts on: a dressed character's body slot and the
// clothing preview mannequin.
struct OutfitFigure {
  // The content keys of the arm renderers, which the two figures name differently.
  struct ArmKeys {
    const char* right;
    const char* left;
  };

  // Content fields (keys as named, the arms' keys as given):
  engine::Ref<engine::SpriteRenderer> rightArm, leftArm;  // show the outfit's arms; none
  engine::Ref<engine::SpriteRenderer> shirt;              // shows the outfit's shirt; none
  engine::Ref<engine::SpriteSkin> cape, drape;            // show the outfit's meshes; none
  engine::Ref<engine::SpriteRenderer> LeftLeg, RightLeg;  // show the outfit's legs; none
  engine::Ref<engine::SpriteRenderer> RFoot, LFoot;       // the figure's feet; none

  void VisitOutfitFields(engine::FieldVisitor& v, ArmKeys arms);
  // The outfit's arms, shirt, meshes and legs; its feet too when feet is true and it has them.
  void ShowOutfit(const BodyWear& outfit, bool feet);
};

}  // namespace Core::Entities::Character_2::Wearable
