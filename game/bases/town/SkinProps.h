#pragma once

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace Core::Entities {

// A prop that, held in a character's hand, gives the character's skin its material and texture;
// let go, the skin returns to its own.
class ChangeSkinTexture : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::Material> texturedMaterial;  // none: the skin keeps its material
  engine::Ref<engine::Texture> texture;            // none

  void VisitFields(engine::FieldVisitor& v) override;
};

// A prop that, held in a character's hand, tints the character's skin; let go, the skin takes its
// colour from before.
class IOChangeSkinColor : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Color skinColor = engine::Color::White();  // the tint

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace Core::Entities
