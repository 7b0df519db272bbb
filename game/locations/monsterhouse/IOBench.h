#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
}

namespace Fablewick::DidivurAvuvo {

// A bench (a chair, id 9, never dragged) that seats one object, or one character only. The seated
// object is saved in the bench's record; a character comes back through its own scene state.
class IOBench : public Core::Entities::IObject {
 public:
  // Content fields (keys as named):
  engine::Vec3 restPoint;                  // local seat position, z its depth; (0, 0, 0)
  bool characterOnly = false;              // seats characters (100) only
  engine::Ref<engine::Animator> animator;  // triggers "chair occupied" and "idle"; none

  // Run-time state:
  engine::Ref<Core::Entities::IObject> child;  // the seated object; none

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // An object coming down above the bench's bottom falls to its foot, in front of it.
  bool OnObstructInteractee(Core::Entities::IObject* interactee) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerDrag(engine::Vec2, int) override { return nullptr; }
  void OnChildRemoved(Core::Entities::IEntity* removed) override;
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Fablewick::DidivurAvuvo
