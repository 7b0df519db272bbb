#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class ParticleSystem;
}

namespace Fablewick::DidivurAvuvo {

// The monster house's dustbin (id 22, never dragged): what is dropped into it is thrown away (a
// respawnable prop comes back 5 s later) with a puff; while closed it takes nothing.
class IODustbinMonster : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  bool isClosed = false;  // refuses drops; nothing sets it

  // Run-time state:
  engine::Ref<engine::ParticleSystem> boom;  // the puff in its hierarchy; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
};

}  // namespace Fablewick::DidivurAvuvo
