#pragma once

#include "engine/math/Color.h"
#include "game/core/entities/IOSimple.h"

// A bath bomb: dropped into the pool it colours the water and floats there until its dump brings
// it back to where it started (5 s for a respawnable one). Two of matching kinds merge.
class IOBathBomb : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Color bathbombColor = engine::Color::White();  // the water's new colour

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, and the pool (4132) as a place.
  void Init() override;
  // Brought back from the pool by its respawn, it leaves the pool before it lands.
  void OnReleased() override;
};
