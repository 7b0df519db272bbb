#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

// The legacy template screen: six template buttons in the slot screen's grid.
class TemplateSelelction : public engine::Component {
 public:
  static constexpr int TEMPLATES = 6;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> templateBtn;  // template of a template button
  engine::Ref<engine::SceneObject> parentObj;  // holds the buttons

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
};
