#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Sprite;
}

// The food scoop (id 2053): hovered over a pet bowl it tilts to pour and fills an empty bowl.
class HoverToGiveFood : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  float rotation = 0;  // the tilt while pouring, degrees about the view axis; 0
  engine::Ref<engine::Sprite> foodSprite;  // the food put into the bowl; none: the bowl's own picture

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Over a pet bowl: fills it when empty, tilts and keeps the hover.
  bool OnHoverEnter(Core::Entities::IEntity* entity) override;
  // Leaving a pet bowl tilts it back upright.
  void OnHoverExit(Core::Entities::IEntity* entity) override;
};
