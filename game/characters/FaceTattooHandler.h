#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
class SpriteMask;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// Tattoos laid over a face in random bright colours, drawn only inside a mask shaped like the face.
// Controls and events of the content call it; the character offers it as FaceTattooHandler().
class FaceTattooHandler : public engine::Component {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> faceRenderer;    // the face whose sprite shapes the mask; none
  engine::Ref<engine::SpriteMask> _spriteMask;         // keeps the added tattoos on the face; none
  engine::Ref<engine::SpriteRenderer> tattooRenderer;  // the template's one fixed tattoo; none

  // Run-time state:
  std::vector<engine::Ref<engine::SpriteRenderer>> tattooRenderers;  // the added tattoos, oldest first

  void VisitFields(engine::FieldVisitor& v) override;
  // The mask takes the face's sprite.
  void OnStart() override;

  // A new "Tattoo" object at the handler, shown inside the mask at order 5, in a random colour.
  void AddNewTattoo(engine::Sprite* sprite);
  void ApplyRandomTattoo(engine::SpriteRenderer* renderer, engine::Sprite* sprite);
  // The fixed tattoo shows the sprite in a random colour.
  void ApplyTattoo(engine::Sprite* sprite);
  // The newest added tattoo takes the sprite in a new colour; with none yet, one is added.
  void ModifyLastTatto(engine::Sprite* sprite);
  // The fixed tattoo loses its sprite and every added tattoo is destroyed.
  void ClearAllTattoo();
  // Hue 0..1, saturation 0.4..1, brightness 0.6..1, opaque.
  engine::Color GetRandomColor();
};

}  // namespace Core::Entities::Character_2
