#include "game/characters/Mannequin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteSkin.h"
#include "game/characters/BodyWear.h"

namespace Core::Entities::Character_2::Wearable {

ENGINE_REGISTER_TYPE(Mannequin, "Mannequin");

void Mannequin::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, RightHand);
  ENGINE_FIELD(v, LeftHand);
  ENGINE_FIELD(v, shirt);
  ENGINE_FIELD(v, cape);
  ENGINE_FIELD(v, drape);
  ENGINE_FIELD(v, LeftLeg);
  ENGINE_FIELD(v, RightLeg);
  ENGINE_FIELD(v, RFoot);
  ENGINE_FIELD(v, LFoot);
}

void Mannequin::SetBodyWear(BodyWear* item) {
  current = item;
  if (!item) return;
  auto show = [](engine::Ref<engine::SpriteRenderer>& renderer, engine::Sprite* sprite) {
    if (engine::SpriteRenderer* r = renderer.Get()) r->SetSprite(sprite);
  };
  show(RightHand, item->RightHand.Get());
  show(LeftHand, item->LeftHand.Get());
  show(shirt, item->shirt.Get());
  show(LeftLeg, item->LeftLeg.Get());
  show(RightLeg, item->RightLeg.Get());
  if (engine::SpriteSkin* mesh = drape.Get()) mesh->SetMesh(item->drape.Get());
  if (engine::SpriteSkin* mesh = cape.Get()) mesh->SetMesh(item->cape.Get());
}

void Mannequin::OnFrame() {
  if (const BodyWear* item = current.Get()) transform().SetPosition(item->transform().Position());
}

}  // namespace Core::Entities::Character_2::Wearable
