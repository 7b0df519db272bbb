#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A shirt: torso and both sleeves.
class ShirtAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string shirtGuid;  // asset GUID: torso sprite; default empty
  std::string rightHandGuid;  // asset GUID: right sleeve sprite; default empty
  std::string leftHandGuid;  // asset GUID: left sleeve sprite; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
