#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IOSimple.h"

namespace Core::Entities {

class IOEatableAdvanced;

// A plate (entity id 36): food (and whatever else is dropped on it from above) rests on its base
// line, one piece unless it takes multiples; the oven serves its dishes on one. What lies on it is
// saved in its record under "children" and put back on load; characters are left to the palette.
class IOPlateSimple : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Vec3 baseLine;      // local point the food rests on, z its local depth (less 0.01); (0, 0, 0)
  int count = 0;              // kept for old templates, not read; 0
  bool isSpawned = false;     // made by an oven: destroyed, not regenerated, when thrown away; false
  bool isPlateStack = false;  // other plates may be stacked on it; false
  bool multiples = false;     // may hold more than one piece; false

  // Run-time state:
  std::vector<engine::Ref<IOEatableAdvanced>> child;  // the food on the plate

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id 36, an empty food list, and it may also be dropped on an oven and food
  // (and on a plate when it stacks).
  void Init() override;
  // Takes an object whose bottom is not below the plate's while it may hold another; true when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  // Puts the object on the base line: parented, listed when it is food, at rest on the line.
  void PlaceEatable(IObject* food);
  void OnChildAttached(IEntity* attached) override;
  void OnChildRemoved(IEntity* removed) override;
  // A spawned plate goes; any other comes back as a prop does.
  bool OnDump() override;
  bool IsEatablePresent() const;
  const std::vector<engine::Ref<IOEatableAdvanced>>& Child() const { return child; }
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Each saved record is rebuilt and put back on the plate; damaged records are logged and skipped.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Core::Entities
