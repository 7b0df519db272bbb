#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
}

// A hen (id 106) that eats at a food bowl (id 2053) and may stand on a counter (id 25).
class Hen : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  int eggCount = 0;  // set to 5 at set-up; read by no behaviour
  engine::Ref<engine::Animator> henAnimation;  // with the states "Eat" and "Idle"; none: no animation

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Logs the place, then the prop decides.
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;
};
