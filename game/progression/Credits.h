#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
class SceneObject;
class Text;
}

// One role of the credits and the people credited for it.
struct CreditRole {
  std::string role;
  std::vector<std::string> names;

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, role);
    ENGINE_FIELD(v, names);
  }
};

// The credits screen: one label built from the content's credits, scrolling up on its own while no
// finger or mouse button is down and wrapping round endlessly in both directions.
class Credits : public engine::Component {
 public:
  static constexpr float AUTO_SCROLL_STEP = 0.01f;  // world units a frame
  static constexpr float CANVAS_UNITS_PER_WORLD_UNIT = 100;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> titleText;  // the label template, carrying a Text
  std::string title;  // the credits' title; default empty
  std::vector<std::string> details;  // the maker's details and links, a line each; default none
  std::string disclaimer;  // shown after the details; default empty
  std::vector<CreditRole> roles;  // the credited people by role, in order; default none

  // Run-time state:
  engine::Ref<engine::Camera> camera;  // the main camera, taken on the first frame
  engine::Ref<engine::Text> label;  // the label made from titleText
  float bottomLimit = 0;  // world y of the view's top edge: text wholly above it has left the view
  float topLimit = 0;  // world y of the view's bottom edge

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  void OnFrame() override;

  // The credits' rich text.
  std::string BuildText() const;
  void OnDrag(float dy) { Move(dy); }
  void Move(float dy);
  // The label's text height in world units.
  float TextHeight() const;
};
