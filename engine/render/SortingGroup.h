#pragma once

#include <string>

#include "engine/core/Component.h"

namespace engine {

// Makes every renderer below its object draw as one unit at the group's place in the drawing order;
// inside the group they sort among themselves. Sprite masks inside a group only mask renderers of it.
class SortingGroup : public Component {
 public:
  // Content fields (keys as named):
  std::string sortingLayerName = "Default";  // the group's sorting layer; unknown: the first
  int sortingOrder = 0;  // the group's order within the layer

  void VisitFields(FieldVisitor& v) override;
  int SortingLayerIndex() const;
};

}  // namespace engine
