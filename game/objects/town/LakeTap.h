#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class ParticleSystem;
}

// A lake prop: an ordinary prop with a water tap effect no behaviour starts.
class LakeTap : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::ParticleSystem> waterTap;  // read by no behaviour

  void VisitFields(engine::FieldVisitor& v) override;
};
