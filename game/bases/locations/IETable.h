#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

#include "game/core/entities/IEWall.h"

namespace Library {
class LerpFunction;
}

namespace Fablewick::DidivurAvuvo {

// The monster house's table: a wall (id 5) whose front takes what is put on it. An object whose
// bottom comes down between the table's bottom edge and tableHalf above its centre falls to the
// bottom edge, in front of the table, without becoming its child. Its table tops keep what stands
// on them, and its record is theirs. A character put on it sits, and so does the cat.
class IETable : public Core::Entities::IEWall {
 public:
  // Content fields (keys as named):
  float tableHalf = 0;  // height above the table's centre (world units) up to which a drop counts; 0

  // Run-time state:
  std::shared_ptr<Library::LerpFunction> lerpFunction;  // the wall's ground-hit move

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // {"name", "children": the record of each table top among its descendants, in hierarchy order}.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // Entry i of "children" goes to the i-th table top; entries beyond the tops are logged and skipped.
  void FromJSON(const nlohmann::json& node) override;
};

}  // namespace Fablewick::DidivurAvuvo
