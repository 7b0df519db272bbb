#pragma once

#include <cstdint>

#include "engine/core/Ref.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class SpriteRenderer;
class VideoClip;
}  // namespace engine

// A disc (id DVD 4146) that plays its clip once a DVD player takes it; a disco disc plays music
// with lights instead of a picture.
class IODvd : public Core::IOSimpleTap {
 public:
  // Content fields (keys as named):
  int32_t clipID = 0;                       // the projector's clip for this disc (0 One, 1 Two)
  bool isDiscoDisk = false;                 // disco lights instead of a picture
  engine::Ref<engine::VideoClip> clipToPlay;  // the film shown on the player's screen; none: no film
  // Run-time state:
  engine::Ref<engine::SpriteRenderer> dvdRenderer;  // its own sprite renderer

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap-state set-up, id 4146; it may also be dropped on a DVD player.
  void Init() override;
};
