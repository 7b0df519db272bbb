/*
 * Puts an outfit's art on a figure: sprites go to renderers, while the cape and drape go as meshes
 * to sprite skins. Renderers the figure does not have are skipped, so figures with fewer parts can
 * share the code.
 */
#include "game/characters/OutfitFigure.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSkin.h"
#include "game/characters/BodyWear.h"

namespace Core::Entities::Character_2::Wearable {

void OutfitFigure::VisitOutfitFields(engine::FieldVisitor& v, ArmKeys arms) {
  v.Field(arms.right, rightArm);
  v.Field(arms.left, leftArm);
  ENGINE_FIELD(v, shirt);
  ENGINE_FIELD(v, cape);
  ENGINE_FIELD(v, drape);
  ENGINE_FIELD(v, LeftLeg);
  ENGINE_FIELD(v, RightLeg);
  ENGINE_FIELD(v, RFoot);
  ENGINE_FIELD(v, LFoot);
}

void OutfitFigure::ShowOutfit(const BodyWear& outfit, bool feet) {
  auto show = [](engine::Ref<engine::SpriteRenderer>& renderer, engine::Sprite* sprite) {
    // A null sprite is passed on as well, so a part the new outfit lacks does not keep the
    // previous outfit's picture.
    if (engine::SpriteRenderer* r = renderer.Get()) r->SetSprite(sprite);
  };
  show(rightArm, outfit.RightHand.Get());
  show(leftArm, outfit.LeftHand.Get());
  show(shirt, outfit.shirt.Get());
  if (engine::SpriteSkin* mesh = cape.Get()) mesh->SetMesh(outfit.cape.Get());
  if (engine::SpriteSkin* mesh = drape.Get()) mesh->SetMesh(outfit.drape.Get());
  show(RightLeg, outfit.RightLeg.Get());
  show(LeftLeg, outfit.LeftLeg.Get());
  if (!feet) return;
  // Unlike the other parts, a foot the outfit lacks leaves the figure's present foot sprite alone.
  if (outfit.RFoot) show(RFoot, outfit.RFoot.Get());
  if (outfit.LFoot) show(LFoot, outfit.LFoot.Get());
}

}  // namespace Core::Entities::Character_2::Wearable
