#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace Core {
class IOSimpleTap;
}

namespace Core::Entities {

// A TV remote (id TV_REMOTE 40): a tap clicks (its pick sound) and switches its TV to the next
// state without the TV's own tap sound. A hand may hold it.
class IOTVRemote : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<Core::IOSimpleTap> tv;  // the TV it switches; none: a tap only clicks (logged)

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id 40, also taken by a character's hand.
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Picking it up is silent: its pick sound is its click.
  void PlayPickSound() override {}
};

}  // namespace Core::Entities
