#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A record (id 2018) for the gramophone or the CD holder. A tap does nothing, and counts as handled.
class IOGramophoneCD : public Core::Entities::IOSimple {
 public:
  // Run-time state:
  engine::Ref<engine::SpriteRenderer> cd_sprite;  // the renderer on its own object

  void Init() override;
  bool OnTap(engine::Vec2, int) override { return true; }

  // What a player of records shows while one turns in it (an instrument only, with its notes):
  // its animator plays "anim1", the record draws over the player (order 6), the notes show; off,
  // "anim0", order 0 and the notes hidden. Without notes nothing changes.
  static void ShowPlaying(bool playing, bool isInstrument, engine::SceneObject* particles, engine::Animator* anim,
                          IOGramophoneCD* cd);
};

}  // namespace Fablewick::DidivurAvuvo
