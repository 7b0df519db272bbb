#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}

namespace Fablewick::DidivurAvuvo {

// A trampoline (id 38): holds one object of any kind at its rest point and bounces while it does.
class IETrampoline : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 restPoint;                  // local place of what it holds, z its depth; (0, 0, 0)
  engine::Ref<engine::Animator> animator;  // trigger "idle" when emptied; none

  // Run-time state:
  engine::Ref<engine::Animator> animator1;  // the first animator among its children: "trampolin_animation", "empty"
  engine::Ref<Core::Entities::IObject> child;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  void OnChildRemoved(Core::Entities::IEntity* removed) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Fablewick::DidivurAvuvo
