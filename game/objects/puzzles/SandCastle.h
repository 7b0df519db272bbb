#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
class Sprite;
class SpriteRenderer;
}

namespace Core::Entities {

// The sand castle (id SANDCASTLE): a finished castle picture over a sand heap. Drawing a castle
// shows the picture full size with the success sound; digging it shrinks the castle back into a
// growing heap.
class SandCastle : public IObject {
 public:
  static constexpr float HeapScale = 1.15f;  // the heap's size once the castle is dug away

  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> castleRenderer;  // shows the castle picture; none: nothing drawn
  engine::Ref<engine::SceneObject> sandTransform;      // the sand heap; none
  engine::Ref<engine::SceneObject> castleTransform;    // the castle; none
  std::string sucessSound;                             // sound key of a drawn castle; "" or unknown: silent

  void VisitFields(engine::FieldVisitor& v) override;
  // Id SANDCASTLE; heap at scale 0, castle at 1; the sound key resolved.
  void Init() override;
  // Shows the castle in the picture (none: the picture it has) with the success sound.
  void DrawCastle(engine::Sprite* picture);
  // Moves the heap's size toward HeapScale and the castle's toward 0, each by the fraction t of the
  // gap (t clamped to 0..1). Depth scales stay as they are: a flat scale would leave the parts'
  // points without an inverse.
  void DeConstructCastle(float t);
};

// The sand shovel (id SANDSHOVEL): dragged over the sand castle it digs it, a little each frame.
class SandShovel : public IOSimple {
 public:
  static constexpr float DigRate = 0.1f;  // fraction of the gap a second of digging closes

  // Content fields (keys as named):
  engine::Ref<engine::Animator> anim;  // "anim0" rest, "anim1" digging; none: the one on its object

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id SANDSHOVEL, and it may be hovered over a sand castle.
  void Init() override;
  // A sand castle: digging shows; true. Others: the base answer.
  bool OnHoverEnter(IEntity* entity) override;
  // Over a sand castle it digs by the frame time x DigRate; then the base answer.
  bool OnHover(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;

 private:
  void Play(const char* state);
};

}  // namespace Core::Entities
