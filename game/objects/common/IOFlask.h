#pragma once

#include "engine/core/Ref.h"
#include "game/bases/common/IOLiquidFiller.h"

namespace engine {
class Collider2D;
class Sprite;
}  // namespace engine

namespace Core::Entities {

// The lab's flask (id FLASK): poured into the funnel or over the experiment machine, stood on the
// flask stand; while held only its opening finds partners. On the stand it may turn rainbow-coloured
// until it is empty again.
class IOFlask : public IOLiquidFiller {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Collider2D> openCollider;  // the flask's opening; none: the whole flask finds partners
  bool isMultiColorFlask = false;  // shows the rainbow image
  bool fillAtStart = false;  // starts full in its liquidColor; else empty

  // Run-time state:
  engine::Ref<engine::Sprite> defaultSprite;  // the liquid sprite at set-up

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void IUpdate() override;
  bool OnHoverEnter(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;
  void SetDefaultInteracteeCollider() override;
  void SetNewInteracteeCollider() override;
  void SetMulticolorMaterial(engine::Texture* image);
};

}  // namespace Core::Entities
