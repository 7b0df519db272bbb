#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A koala toy (id 4137) that hangs on trees: dropped on a tree (id 51) it shows its hanging
// picture, anywhere else its sitting one. The climbing tree sets the same pictures and hangs it by
// its HoldPoint.
class IOKoalaBear : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> spriteToChange;  // the picture that changes; none: nothing shown
  engine::Ref<engine::Sprite> seatingSprite;
  engine::Ref<engine::Sprite> hangingSprite;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Trees are told by their id, as every drop partner is.
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;
};

}  // namespace Fablewick::DidivurAvuvo
