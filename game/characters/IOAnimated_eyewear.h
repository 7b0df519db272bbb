#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/characters/EyeWear.h"

namespace engine {
class SpriteRenderer;
}
class IOSprite;

namespace Core::Entities::Character_2::Wearable {

// Tinted glasses (id ANIMATED_EYEWEAR 5004): while a character wears them, the scene's overlay
// shows in their colour at half strength; taken off, the overlay goes.
class IOAnimated_eyewear : public EyeWear {
 public:
  // Content fields (keys as named):
  engine::Color eyewearcolor = engine::Color::White();  // the tint
  // Run-time state:
  engine::Color nocolor;                       // the overlay's colour at set-up
  engine::Ref<IOSprite> alphasprite;           // the first overlay under the scene's hub
  engine::Ref<engine::SpriteRenderer> renderalpha;
  engine::Color decreasealpha;                 // the worn tint at half strength
  engine::RoutineHandle cor;

  void VisitFields(engine::FieldVisitor& v) override;
  // The eye wear's set-up, id 5004; the overlay is found and fades out 2 s later. A scene without
  // an overlay is logged; the glasses then tint nothing.
  void Init() override;
  void ChangeColor();
  void OriginalAlpha();
  engine::Routine Disablesprite();
};

}  // namespace Core::Entities::Character_2::Wearable
