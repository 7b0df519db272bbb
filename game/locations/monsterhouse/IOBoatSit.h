#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine
namespace Library {
class LerpFunction;
}

namespace Fablewick::DidivurAvuvo {

// The boat's seat (a chair, id 9): one character sits in it; any other object, or a character
// while it is taken, is moved out to OnExitHere and the drop goes on to whoever lies there.
class IOBoatSit : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 restPoint;                      // local seat position, z its depth; (0, 0, 0)
  engine::Ref<engine::SceneObject> OnExitHere;  // where refused objects are moved to; none: they stay
  engine::Ref<engine::Animator> animator;      // triggers "chair occupied" and "idle"; none

  // Run-time state:
  engine::Ref<Core::Entities::IObject> child;  // the seated character; none
  std::shared_ptr<Library::LerpFunction> lerpFrom;  // the move out: linear, alpha step 0.1

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  void OnChildRemoved(Core::Entities::IEntity* removed) override;
};

}  // namespace Fablewick::DidivurAvuvo
