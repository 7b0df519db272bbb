#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// Trousers or shorts: the pant mesh and both trouser legs.
class PantAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string pantMeshGuid;  // asset GUID: pant mesh; default empty
  std::string rightLegGuid;  // asset GUID: right trouser leg sprite; default empty
  std::string leftLegGuid;  // asset GUID: left trouser leg sprite; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
