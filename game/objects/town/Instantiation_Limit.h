#pragma once

#include "engine/core/Ref.h"
#include "game/bases/locations/IOInstantiate.h"

namespace engine {
class SpriteRenderer;
}

// A tissue box: a dispenser that gives `limit` tissues per visit (the count is not saved) and hides
// the tissue on its top with the last one.
class Instantiation_Limit : public Fablewick::DidivurAvuvo::IOInstantiate {
 public:
  // Content fields (keys as named):
  int limit = 0;  // tissues per visit; 0
  engine::Ref<engine::SpriteRenderer> tissuesprite;  // the tissue showing on top; none

  // Run-time state:
  int copies = 0;  // tissues given this visit

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Refused once the limit is reached; otherwise one more tissue, dragged at once.
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
};
