#pragma once

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Sprite;
}

namespace DressUp {

// One hair style of the dress-up screen: its front and back sprites.
struct hairSet {
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::Sprite>> hairFront;  // front hair sprites; none
  std::vector<engine::Ref<engine::Sprite>> hairBack;   // back hair sprites; none

  void VisitFields(engine::FieldVisitor& v);
};

}  // namespace DressUp
