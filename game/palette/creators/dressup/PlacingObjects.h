#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace DressUp {

// On its first frame puts each of its objects at the world origin, logging them.
class PlacingObjects : public engine::Component {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::SceneObject>> objs;  // the objects to place; none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
};

}  // namespace DressUp
