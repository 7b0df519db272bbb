#pragma once

#include "engine/core/Ref.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Core {

// A delete target (id DELETE): whatever is dropped on it and accepts it is gone for good, with no
// respawn; a photo is dumped, so the scene's cameras count it back. It never moves.
class IODelete : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::ParticleSystem> ps;  // puffs when it takes something; none

  // Run-time state:
  engine::Ref<engine::Animator> animator;  // its own animator; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Takes the object, which is destroyed at the end of the frame: the drop that offered it runs to
  // its end on a whole object.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
};

}  // namespace Core
